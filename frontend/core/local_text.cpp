/*
 * Renders a LocalText: a plain text stands as it is, while a template is translated when a
 * translator is given and has its %1..%9 places filled by its arguments, each rendered recursively
 * with the same translator.
 */
#include "local_text.h"

LocalText::LocalText(TextSource source, std::vector<LocalText> arguments)
    : source_(source), arguments_(std::move(arguments))
{
}

LocalText::LocalText(std::string plain) : plain_(std::move(plain)) {}

LocalText::LocalText(const char* plain) : plain_(plain) {}

std::string LocalText::render(const Translator& translate) const
{
    if (!source_)
        return plain_;
    const std::string pattern = translate ? translate(*source_) : std::string(source_->source);
    // One pass, so a filled-in text holding "%1" (a file name) is never filled again.
    std::string out;
    out.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the pattern's end next is '\0', so a trailing '%' is copied literally, as is a place
        // with no argument, such as %3 with two arguments.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9'
            && static_cast<std::size_t>(next - '1') < arguments_.size()) {
            out += arguments_[static_cast<std::size_t>(next - '1')].render(translate);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// An empty translator makes render use the template's own source.
std::string LocalText::text() const { return render(nullptr); }
