#pragma once
// The one kind of failure the engine and the tools report: a file operation that could not be
// done, or a value in a file that cannot be used. The message names the operation and the file
// and, for a read, the line and what was expected; the programs print it as one line and stop.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvell {

class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}
    // The cause alone (for an open or write error, the system's words), for callers that
    // word the message themselves.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

[[noreturn]] void throwOpenError(const std::string& fileName, const std::string& reason);
[[noreturn]] void throwReadError(const std::string& fileName, int lineNumber,
                                 const std::string& expected);
[[noreturn]] void throwWriteError(const std::string& fileName, const std::string& reason);

} // namespace orvell
