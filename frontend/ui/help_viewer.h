#pragma once
// Help: F1 or a small "?" button in each window opens the user guide's page for that window
// in the program's own viewer (Markdown in a text browser). Pages are looked up beside the
// program as installed or built: <exe dir>/../share/orvell/docs/<page>, and until the guide
// has that page, <exe dir>/../share/orvell/README.md.

#include <QString>

class QPushButton;
class QWidget;

// The guide's pages for the three main windows.
inline const char* const startWindowHelpPage = "start-window.md";
inline const char* const setupWindowHelpPage = "setup-window.md";
inline const char* const resultsWindowHelpPage = "results-window.md";

// The file to show for a page, or empty when neither it nor the README is there.
QString helpFilePath(const QString& applicationDirectory, const QString& page);

// Gives `window` the F1 key and a "?" button at (left, top) in pixels of `parent` (the window
// itself when null), both opening the page. Returns the button.
QPushButton* addHelp(QWidget* window, const QString& page, int left, int top,
                     QWidget* parent = nullptr);

// Opens the viewer on a page (one viewer for the program, raised when already open); a
// warning message when no guide is installed.
void showHelp(QWidget* parent, const QString& page);

// The viewer, for tests: null until help was first shown.
class QTextBrowser;
QTextBrowser* helpViewer();
