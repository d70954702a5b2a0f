// The per-user working directory of a start from the desktop menu: made on first use with the
// sample spectra, left alone afterwards, remembered, and moved by the set-up window's
// directory list only in that mode.

#include "ui_test_support.h"

#include "directory_list.h"
#include "form3.h"
#include "form4.h"
#include "user_directory.h"
#include "widgets.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include <memory>

class TestUserDirectory : public QObject {
    Q_OBJECT
private slots:
    void madeOnFirstUseWithTheSamplesThenLeftAlone()
    {
        ScratchWorkingDirectory scratch;
        QDir(scratch.path()).mkpath("samples");
        scratch.write("samples/a.csv", "comment a\r\n");
        scratch.write("samples/b.csv", "comment b\r\n");
        scratch.write("samples/notes.txt", "not a spectrum");
        const QString home = scratch.path() + "/home/Orvell";
        QString problem;
        QVERIFY(prepareWorkingDirectory(home, scratch.path() + "/samples", &problem));
        QCOMPARE(QDir(home).entryList(QDir::Files), (QStringList{"a.csv", "b.csv"}));
        // The user's own changes stay: nothing is copied into an existing directory.
        QVERIFY(QFile::remove(home + "/a.csv"));
        QVERIFY(prepareWorkingDirectory(home, scratch.path() + "/samples", &problem));
        QCOMPARE(QDir(home).entryList(QDir::Files), QStringList{"b.csv"});
        // A directory that cannot be made is reported.
        scratch.write("file", "");
        QVERIFY(!prepareWorkingDirectory(scratch.path() + "/file/Orvell", scratch.path() + "/samples", &problem));
        QVERIFY(problem.contains("file/Orvell"));
    }

    void rememberedOrInTheHomeDirectory()
    {
        QSettings settings("Orvell", "Orvell-22");
        settings.clear();
        QCOMPARE(rememberedWorkingDirectory(settings), QDir::home().filePath("Orvell"));
        rememberWorkingDirectory(settings, "/tmp/elsewhere/");
        QCOMPARE(rememberedWorkingDirectory(settings), QString("/tmp/elsewhere"));
        QCOMPARE(installedSamplesDirectory("/usr/bin"), QString("/usr/share/orvell/spectra"));
    }

    void theDirectoryListMovesTheWorkingDirectoryOnlyFromTheMenu_data()
    {
        QTest::addColumn<bool>("fromTheMenu");
        QTest::newRow("started in a directory") << false;
        QTest::newRow("started from the menu") << true;
    }
    void theDirectoryListMovesTheWorkingDirectoryOnlyFromTheMenu()
    {
        QFETCH(bool, fromTheMenu);
        ScratchWorkingDirectory scratch;
        QDir(scratch.path()).mkdir("runs");
        QSettings("Orvell", "Orvell-22").clear();
        QWidget start;
        Form3 phantom;
        Form4 setUp(&start, [&phantom] { return &phantom; });
        setUp.setDirectoryIsWorkingDirectory(fromTheMenu);
        QVERIFY(setUp.Dir1->setPath(scratch.path() + "/runs"));
        QCOMPARE(QDir::currentPath(), fromTheMenu ? scratch.path() + "/runs" : scratch.path());
        QCOMPARE(QSettings("Orvell", "Orvell-22").value("setup/workingDirectory").toString(),
                 fromTheMenu ? scratch.path() + "/runs" : QString());
    }
};

int main(int argc, char* argv[])
{
    // Remembered settings go to a scratch file, never the user's.
    ScratchDirectory settings;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings.path().string()));
    QApplication application(argc, argv);
    applyProgramStyle();
    TestUserDirectory test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_user_directory.moc"
