#pragma once
// The language of the windows: Japanese, the texts as the program has always shown them, or
// English from the translation file installed beside the program
// (<exe dir>/../share/orvell/translations/orvell_en.qm).
//
// Which one, first match wins: the command line's "--lang en|ja", the environment's
// ORVELL_LANG, the choice remembered from the start window (QSettings interface/language),
// and otherwise Japanese. A name that is neither language is passed over.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class QSettings;

enum class InterfaceLanguage { japanese, english };

// "ja" or "en", also with a region or an encoding ("en_GB.UTF-8"), in any case; nothing else.
std::optional<InterfaceLanguage> languageNamed(const QString& name);
QString languageCode(InterfaceLanguage language);

struct LanguageSources {
    std::optional<QString> commandLine; // the value of --lang, when given
    QString environment;                // ORVELL_LANG
    QVariant remembered;                // the start window's remembered choice
};
InterfaceLanguage chooseInterfaceLanguage(const LanguageSources& sources);

// The arguments without "--lang X" or "--lang=X" (the program name stays first); `value`
// becomes the last X given, or stays empty when there is none. A "--lang" without a value gives
// an empty text. Like argv the list ends with a null pointer, which is not an argument.
std::vector<char*> withoutLanguageOption(int argc, char* argv[], std::optional<QString>& value);

// The remembered choice.
QVariant rememberedLanguage(const QSettings& settings);
void rememberLanguage(QSettings& settings, InterfaceLanguage language);

// Where the translations are looked up: <applicationDirectory>/../share/orvell/translations.
QString translationsDirectory(const QString& applicationDirectory);

// Makes `language` the windows' language: loads its translation (English) or removes it
// (Japanese). Call it before the windows are made, which take their texts and fonts at
// creation. Returns false, and stays Japanese, when the translation cannot be loaded.
bool applyInterfaceLanguage(InterfaceLanguage language, const QString& applicationDirectory);

// The language applied last (Japanese until one is applied).
InterfaceLanguage currentInterfaceLanguage();
