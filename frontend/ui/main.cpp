// Orvell-22: the desktop front end. Without arguments it shows the start window;
// "--render ..." draws a result to an image without a window; "--export ..." writes a
// result's summary, profiles, 3-D volume and RT Dose without a window. "--lang en|ja" chooses
// the windows' language (also for --render); --help and --version print and end.

#include "export_mode.h"
#include "form1.h"
#include "interface_language.h"
#include "program_options.h"
#include "render_mode.h"
#include "user_directory.h"
#include "widgets.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char* argv[])
{
    // The arguments without "--lang X", which every mode accepts.
    std::optional<QString> languageOption;
    std::vector<char*> arguments = withoutLanguageOption(argc, argv, languageOption);
    int count = static_cast<int>(arguments.size()) - 1;
    char** values = arguments.data();
    if (languageOption && !languageNamed(*languageOption)) {
        std::fprintf(stderr, "Orvell-22: --lang takes en or ja, not \"%s\"\n",
                     languageOption->toLocal8Bit().constData());
        return 2;
    }
    if (count > 1 && std::string_view(values[1]) == "--version") {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    if (count > 1 && (std::string_view(values[1]) == "--help" || std::string_view(values[1]) == "-h")) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (count > 1 && std::string_view(values[1]) == "--render")
        return runRenderMode(count, values, languageOption);
    if (count > 1 && std::string_view(values[1]) == "--export")
        return runExportMode(count, values);

    QApplication application(count, values);
    QApplication::setApplicationName("Orvell-22");
    applyProgramStyle();
    // Windows are hidden, never closed, while moving between them; the start window ends the
    // program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    // From the desktop menu: the per-user working directory, made on first start with the
    // sample spectra.
    const bool userDirectory = count > 1 && std::string_view(values[1]) == "--user-directory";
    if (userDirectory) {
        const QString directory =
            rememberedWorkingDirectory(QSettings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22")));
        QString problem;
        if (!prepareWorkingDirectory(directory, installedSamplesDirectory(QCoreApplication::applicationDirPath()),
                                     &problem)
            || !QDir::setCurrent(directory))
            std::fprintf(stderr, "Orvell-22: %s\n", qPrintable(problem.isEmpty() ? directory : problem));
    }
    InterfaceLanguage language = chooseInterfaceLanguage(
        {languageOption, qEnvironmentVariable("ORVELL_LANG"),
         rememberedLanguage(QSettings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22")))});
    // A language chosen in the start window makes every window anew in it.
    for (;;) {
        if (!applyInterfaceLanguage(language, QCoreApplication::applicationDirPath()))
            std::fprintf(stderr, "Orvell-22: the English translation is not installed in %s; "
                                 "the windows stay Japanese\n",
                         translationsDirectory(QCoreApplication::applicationDirPath()).toLocal8Bit().constData());
        Form1 start;
        start.setDirectoryIsWorkingDirectory(userDirectory);
        start.show();
        const int status = application.exec();
        if (!start.chosenLanguage())
            return status;
        language = *start.chosenLanguage();
    }
}
