#pragma once
// A failure the core reports to the user: its message is a LocalText, so the windows show it
// in their language; what() holds it in the default language (Japanese).

#include "local_text.h"

#include <stdexcept>

class LocalError : public std::runtime_error {
public:
    explicit LocalError(LocalText message) : std::runtime_error(message.text()), message_(std::move(message)) {}
    const LocalText& message() const { return message_; }

private:
    LocalText message_;
};
