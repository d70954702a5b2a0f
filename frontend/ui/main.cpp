// Orvell-22: the desktop front end. Without arguments it shows the start window;
// "--render ..." draws a result to an image without a window; "--export ..." writes a
// result's summary, profiles, 3-D volume and RT Dose without a window.

#include "export_mode.h"
#include "form1.h"
#include "render_mode.h"
#include "widgets.h"

#include <QApplication>

#include <string_view>

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]) == "--render")
        return runRenderMode(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--export")
        return runExportMode(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName("Orvell-22");
    applyProgramStyle();
    // Windows are hidden, never closed, while moving between them; the start window ends the
    // program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    Form1 start;
    start.show();
    return application.exec();
}
