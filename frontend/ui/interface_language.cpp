/*
 * Picks, applies and remembers the interface language. Names from the command line, the
 * environment and the settings are each reduced to a language code, and the first recognised one
 * wins. Applying English loads a QTranslator from the translations directory beside the executable
 * and keeps it alive in a function-static unique_ptr. Applying Japanese only removes any installed
 * translator. current() holds the language actually in effect, which stays Japanese whenever
 * loading or installing fails.
 */
#include "interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

const char* const rememberedKey = "interface/language";

InterfaceLanguage& current()
{
    static InterfaceLanguage language = InterfaceLanguage::japanese;
    return language;
}

// The installed translation, kept for as long as it is installed.
std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

std::optional<InterfaceLanguage> languageNamed(const QString& name)
{
    // The language part of a locale name: "en_GB.UTF-8" and "en-GB" give "en".
    const QString code = name.trimmed().section(QLatin1Char('.'), 0, 0).section(QLatin1Char('_'), 0, 0)
                             .section(QLatin1Char('-'), 0, 0).toLower();
    if (code == QLatin1String("ja"))
        return InterfaceLanguage::japanese;
    if (code == QLatin1String("en"))
        return InterfaceLanguage::english;
    return std::nullopt;
}

QString languageCode(InterfaceLanguage language)
{
    return language == InterfaceLanguage::english ? QStringLiteral("en") : QStringLiteral("ja");
}

InterfaceLanguage chooseInterfaceLanguage(const LanguageSources& sources)
{
    // An absent option becomes an empty string, and an unset QVariant also gives an empty string.
    // Both match no language and are passed over.
    for (const QString& name : {sources.commandLine.value_or(QString()), sources.environment,
                                sources.remembered.toString()}) {
        if (const auto language = languageNamed(name))
            return *language;
    }
    return InterfaceLanguage::japanese;
}

std::vector<char*> withoutLanguageOption(int argc, char* argv[], std::optional<QString>& value)
{
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (i > 0 && argument == QLatin1String("--lang")) {
            // "--lang" given as the last argument yields an empty value, which languageNamed
            // rejects. A later --lang overwrites an earlier one, so the last one wins.
            value = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString();
        } else if (i > 0 && argument.startsWith(QLatin1String("--lang="))) {
            value = argument.mid(7);
        } else {
            // The kept entries are the original argv pointers, not copies, so they are valid only
            // as long as argv is.
            kept.push_back(argv[i]);
        }
    }
    kept.push_back(nullptr); // like argv, the list ends with a null pointer
    return kept;
}

QVariant rememberedLanguage(const QSettings& settings)
{
    return settings.value(QLatin1String(rememberedKey));
}

void rememberLanguage(QSettings& settings, InterfaceLanguage language)
{
    settings.setValue(QLatin1String(rememberedKey), languageCode(language));
}

QString translationsDirectory(const QString& applicationDirectory)
{
    return QDir::cleanPath(applicationDirectory + QStringLiteral("/../share/orvell/translations"));
}

bool applyInterfaceLanguage(InterfaceLanguage language, const QString& applicationDirectory)
{
    // The previous translator is removed first, so switching language or applying the same one
    // again never leaves two installed.
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    // Set to Japanese before the attempt, so a failed load leaves current() matching the state of
    // having no translator.
    current() = InterfaceLanguage::japanese;
    if (language == InterfaceLanguage::japanese)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("orvell_en"), translationsDirectory(applicationDirectory))
        || !QCoreApplication::installTranslator(translator.get()))
        return false;
    installed() = std::move(translator);
    current() = language;
    return true;
}

InterfaceLanguage currentInterfaceLanguage() { return current(); }
