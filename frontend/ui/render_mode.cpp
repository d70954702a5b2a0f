/*
 * Turns a saved result into a PNG without a display by driving a results window that is never
 * shown. The command line is parsed before any application object exists, so a wrong one exits
 * with 2 without needing a platform. Then the language is applied and messages are routed to
 * stderr. Finally the window is driven through the calls its buttons and clicks use, in this
 * order: choose the file, load it, pick the plane, grab the picture.
 */
#include "render_mode.h"

#include "form2.h"
#include "interface_language.h"
#include "messages.h"
#include "widgets.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSettings>

#include <cstdio>

namespace {

struct RenderRequest {
    QString result;
    QString out;
    // When the plane stays at 1, no click is simulated and the window is grabbed as loaded.
    int plane = 1;
};

int usage(const QString& problem)
{
    std::fprintf(stderr,
                 "Orvell-22 --render: %s\n"
                 "usage: Orvell-22 --render RESULT.orv2 [--plane P] --out FILE.png\n"
                 "  P: the axial plane, 1 (0 - 5 mm from the centre) to 40 (195 - 200 mm)\n",
                 problem.toLocal8Bit().constData());
    return 2;
}

// argv as the parser takes it; the application object does not exist yet.
QStringList argumentList(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool parse(const QStringList& arguments, RenderRequest& request, QString& problem)
{
    QCommandLineParser parser;
    // Lets "-plane 3" be read as "--plane 3" rather than as the single letters p, l, a, n, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // --render is declared only so that the parser accepts it; the result file is the first
    // positional argument.
    const QCommandLineOption render(QStringLiteral("render"));
    const QCommandLineOption plane(QStringLiteral("plane"), QString(), QStringLiteral("P"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("FILE.png"));
    parser.addOptions({render, plane, out});
    parser.addPositionalArgument(QStringLiteral("result"), QString());
    if (!parser.parse(arguments)) {
        problem = parser.errorText();
        return false;
    }
    const QStringList positional = parser.positionalArguments();
    // Anything after the first positional argument is refused rather than ignored.
    if (positional.size() > 1) {
        problem = QStringLiteral("unexpected argument %1").arg(positional[1]);
        return false;
    }
    if (parser.isSet(plane)) {
        bool whole = false;
        // toInt rejects "3.5" and "x", so only whole numbers reach the range check.
        const int value = parser.value(plane).toInt(&whole);
        if (!whole || value < 1 || value > 40) {
            problem = QStringLiteral("the plane must be a whole number from 1 to 40");
            return false;
        }
        request.plane = value;
    }
    request.out = parser.value(out);
    if (!positional.isEmpty())
        request.result = positional[0];
    if (request.result.isEmpty() || request.out.isEmpty()) {
        problem = QStringLiteral("a result file and --out FILE.png are needed");
        return false;
    }
    return true;
}

} // namespace

int runRenderMode(int argc, char* argv[], const std::optional<QString>& languageOption)
{
    RenderRequest request;
    QString problem;
    if (!parse(argumentList(argc, argv), request, problem)) {
        return usage(problem);
    }
    // Nothing is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orvell-22");
    applyProgramStyle();
    const InterfaceLanguage language = chooseInterfaceLanguage(
        {languageOption, qEnvironmentVariable("ORVELL_LANG"),
         rememberedLanguage(QSettings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22")))});
    if (!applyInterfaceLanguage(language, QCoreApplication::applicationDirPath()))
        std::fprintf(stderr, "Orvell-22 --render: the English translation is not installed in %s; "
                             "the picture is in Japanese\n",
                     translationsDirectory(QCoreApplication::applicationDirPath()).toLocal8Bit().constData());

    // Messages the window would show go to the console instead.
    bool failed = false;
    // The lambda captures failed by reference, and any message at all, warning or not, marks the
    // run as failed.
    setMessagePresenter([&failed](QWidget*, const Message& message) {
        std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        failed = true;
    });

    const QFileInfo result(request.result);
    const QString out = QFileInfo(request.out).absoluteFilePath();
    if (!result.isFile()) {
        std::fprintf(stderr, "Orvell-22 --render: no result file %s\n",
                     request.result.toLocal8Bit().constData());
        return 1;
    }
    // The results window lists and reads the result files of the working directory.
    QDir::setCurrent(result.absolutePath());
    Form2 window(nullptr);
    window.resetResults();
    // chooseFile fails when the name is not among the results the window listed after
    // resetResults.
    if (!window.chooseFile(result.fileName())) {
        std::fprintf(stderr, "Orvell-22 --render: %s is not listed as a result (*.orv2)\n",
                     request.result.toLocal8Bit().constData());
        return 1;
    }
    if (failed) {
        return 1;
    }
    // Command14_Click is the load step. A failure shows up either as a message or as
    // resultLoaded() returning something other than 1.
    window.Command14_Click();
    if (failed || window.resultLoaded() != 1) {
        return 1;
    }
    // Example: plane 3 clicks at 12.5 mm, inside its 10 to 15 mm band; plane 40 clicks at 197.5
    // mm.
    if (request.plane != 1) {
        // The middle of the plane's band, as a click there would choose it.
        window.Picture6_MouseDown(Qt::LeftButton, 5.0 * request.plane - 2.5, 0);
    }
    // Written under a temporary name and renamed when complete: a full disk leaves the earlier
    // picture in place, never a truncated one.
    const QImage image = window.grab().toImage();
    QSaveFile file(out);
    // Open, save and commit must each succeed; the first that fails skips the rest, and the exit
    // status is 1.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "Orvell-22 --render: cannot write %s: %s\n",
                     out.toLocal8Bit().constData(), file.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
