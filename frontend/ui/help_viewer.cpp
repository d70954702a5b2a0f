/*
 * Finds the user guide page in the share directory beside the executable, falling back to the
 * README, and shows it as Markdown. The viewer is a single QTextBrowser, made on first request and
 * reused and raised on every later one. addHelp connects both a window's F1 shortcut and its "?"
 * button to the same showHelp call with the page they captured.
 */
#include "help_viewer.h"

#include "fonts.h"
#include "messages.h"
#include "widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>


namespace {

// One viewer for the program, made on first use and deleted with the application (a widget
// must not outlive it).
QTextBrowser*& viewer()
{
    // A function-local static returned by reference, so showHelp can store the new viewer and
    // deleteViewer can clear it.
    static QTextBrowser* instance = nullptr;
    return instance;
}

void deleteViewer()
{
    delete viewer();
    // Cleared so that helpViewer and a later showHelp see no viewer after it is deleted.
    viewer() = nullptr;
}

} // namespace

QString helpFilePath(const QString& applicationDirectory, const QString& page)
{
    // For example, an application directory /opt/app/bin gives /opt/app/share/orvell, and then
    // docs/setup-window.md under it, which cleanPath resolves without the "..".
    const QDir share(QDir(applicationDirectory).filePath(QStringLiteral("../share/orvell")));
    for (const QString& candidate : {share.filePath(QStringLiteral("docs/") + page),
                                     share.filePath(QStringLiteral("README.md"))}) {
        // isFile means a directory that happens to have the page's name does not count.
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

void showHelp(QWidget* parent, const QString& page)
{
    const QString path = helpFilePath(QCoreApplication::applicationDirPath(), page);
    QFile file(path);
    // An empty path (neither file found) and a file that cannot be opened both lead to the same
    // warning, which names the directory that was searched.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        showMessage(parent, {QCoreApplication::translate("HelpViewer", "ヘルプ（利用者ガイド）が見つかりません。"), MessageIcon::Warning,
                             QCoreApplication::translate("HelpViewer", "%1 を探しました。")
                                 .arg(QDir::toNativeSeparators(QDir::cleanPath(
                                     QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/../share/orvell"))))});
        return;
    }
    QTextBrowser*& browser = viewer();
    if (!browser) {
        browser = new QTextBrowser();
        // Registered once, when the viewer is made, so the viewer is deleted when the application
        // object is destroyed.
        qAddPostRoutine(deleteViewer);
        browser->setObjectName("HelpViewer");
        browser->setOpenExternalLinks(true);
        browser->resize(760, 620);
    }
    browser->setWindowTitle(QCoreApplication::translate("HelpViewer", "Orvell-22 ヘルプ - %1").arg(QFileInfo(path).fileName()));
    // Links and pictures of the guide resolve beside the page.
    browser->setSearchPaths({QFileInfo(path).absolutePath()});
    browser->setMarkdown(QString::fromUtf8(file.readAll()));
    browser->show();
    browser->raise();
    // Bringing an already open viewer to the front, with focus, also covers the case where it sits
    // behind the calling window.
    browser->activateWindow();
}

QPushButton* addHelp(QWidget* window, const QString& page, int left, int top, QWidget* parent)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, page] { showHelp(window, page); });

    auto* button = new QPushButton(QStringLiteral("?"), parent ? parent : window);
    button->setObjectName("HelpButton");
    button->setToolTip(QCoreApplication::translate("HelpViewer", "ヘルプ (F1)"));
    button->setFont(timesFont(11));
    button->setGeometry(left, top, 22, 22);
    button->setAutoDefault(false);
    // With no auto-default and no focus, pressing Enter in a dialog never opens help, and Tab
    // skips the button.
    button->setFocusPolicy(Qt::NoFocus);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, buttonYellow);
    button->setPalette(palette);
    applyFlatButtonLook(button);
    QObject::connect(button, &QPushButton::clicked, window, [window, page] { showHelp(window, page); });
    return button;
}

QTextBrowser* helpViewer() { return viewer(); }
