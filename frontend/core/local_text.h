#pragma once
// A text for the user made in the toolkit-free core and shown by the windows in their
// language: a template in the windows' default language (Japanese) with numbered places
// %1 .. %9, and the texts that fill them, themselves plain (file names, numbers) or further
// templates. LOCAL_TEXT(context, source) names a template; Qt's lupdate reads it as
// QT_TRANSLATE_NOOP, so the windows' translation file holds the core's texts too. The windows
// translate each template by its context and source; without a translation the text is
// exactly the source with its places filled.

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TextSource {
    const char* context;
    const char* source;
};

#define LOCAL_TEXT(context, source) (TextSource{context, source})

class LocalText {
public:
    LocalText() = default;
    // A template and the texts of its places, %1 first.
    LocalText(TextSource source, std::vector<LocalText> arguments = {});
    // A text that stands as it is in every language.
    LocalText(std::string plain);
    LocalText(const char* plain);

    // The template's translation (its source when there is none).
    using Translator = std::function<std::string(const TextSource&)>;
    std::string render(const Translator& translate) const;
    // In the default language.
    std::string text() const;

private:
    std::optional<TextSource> source_;
    std::string plain_;
    std::vector<LocalText> arguments_;
};
