// Finding and starting the engine, without ever starting a process: the search order, the
// terminal emulator, and the plan handed to the process starter.

#include "ui_test_support.h"

#include "engine_launcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// Writes a one-line shell script and gives only its owner read, write and execute, which is enough
// for the executable checks. The tests that plant it never run it.
QString makeExecutable(const QString& directory, const QString& name)
{
    QDir().mkpath(directory);
    const QString path = directory + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestEngineLauncher : public QObject {
    Q_OBJECT
private slots:
    void searchesProgramDirectoryThenWorkingDirectoryThenPath()
    {
        ScratchWorkingDirectory scratch;
        const QString root = scratch.path();
        const QString work = root + "/work", app = root + "/app", bin = root + "/bin";
        // The first PATH entry names a directory that is never created, so the search must pass
        // over it to reach bin.
        const QString path = root + "/empty" + QDir::listSeparator() + bin;
        QDir().mkpath(work);
        QDir().mkpath(app);
        // With nothing planted anywhere, the result is an empty path.
        QVERIFY(findEngine(work, app, path).isEmpty());

        // Each plant below takes over from the previous one, showing the order: program directory,
        // then working directory, then PATH.
        const QString onPath = makeExecutable(bin, engineFileName());
        QCOMPARE(findEngine(work, app, path), onPath);
        const QString inWork = makeExecutable(work, engineFileName());
        QCOMPARE(findEngine(work, app, path), inWork);
        // The engine beside the program wins over one planted in the working directory.
        const QString beside = makeExecutable(app, engineFileName());
        QCOMPARE(findEngine(work, app, path), beside);

        // A file that is not executable does not count.
        QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(findEngine(work, app, path), inWork);
    }

    void prefersTheDebianTerminalAlternative()
    {
        ScratchWorkingDirectory scratch;
        const QString bin = scratch.path() + "/bin";
        QDir().mkpath(bin);
        QVERIFY(findTerminal(bin).isEmpty());
        const QString xterm = makeExecutable(bin, "xterm");
        QCOMPARE(findTerminal(bin), xterm);
        const QString alternative = makeExecutable(bin, "x-terminal-emulator");
        // With both present, x-terminal-emulator wins over xterm.
        QCOMPARE(findTerminal(bin), alternative);
    }

    void runsTheEngineInTheTerminalOrAlone()
    {
        // The terminal runs sh -c with engineFailureHold as the script. The word after the script
        // becomes $0, so the engine path reaches the script as $0 and any options as $1 onward.
        QCOMPARE(engineStart("/w/orvcalc", "/usr/bin/xterm", "/w"),
                 (EngineStart{"/usr/bin/xterm", {"-e", "/bin/sh", "-c", engineFailureHold, "/w/orvcalc"},
                              "/w"}));
        // Without a terminal, the engine itself is the program and keeps the same working
        // directory.
        QCOMPARE(engineStart("/w/orvcalc", "", "/w"), (EngineStart{"/w/orvcalc", {}, "/w"}));
    }

    void exactRunHasNoOptionsParallelRunHasItsThree()
    {
        QCOMPARE(engineArguments(EngineRun{}), QStringList());
        // Exact mode adds no options, whatever thread count it carries.
        QCOMPARE(engineArguments({EngineRun::Mode::exact, 4}), QStringList());
        QCOMPARE(engineArguments({EngineRun::Mode::parallel, 3}),
                 (QStringList{"--threads", "3", "--model", "refined", "--scoring", "track"}));
        // In the terminal the options follow the engine, inside the failure hold.
        const QStringList options = engineArguments({EngineRun::Mode::parallel, 2});
        QCOMPARE(engineStart("/w/orvcalc", "/usr/bin/xterm", "/w", options),
                 (EngineStart{"/usr/bin/xterm",
                              QStringList{"-e", "/bin/sh", "-c", engineFailureHold, "/w/orvcalc"} + options,
                              "/w"}));
        QCOMPARE(engineStart("/w/orvcalc", "", "/w", options), (EngineStart{"/w/orvcalc", options, "/w"}));
    }

    void failureHoldHandsTheOptionsToTheEngine()
    {
        QProcess shell;
        // Standard input is the null device, so nothing can wait on a key press. With /bin/echo as
        // the engine, the output shows the options arrive in order.
        shell.setStandardInputFile(QProcess::nullDevice());
        shell.start("/bin/sh", {"-c", engineFailureHold, "/bin/echo", "--threads", "2", "--model", "refined"});
        QVERIFY(shell.waitForFinished(5000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QString("--threads 2 --model refined\n"));
    }

    void failureHoldKeepsTheTerminalOnlyAfterAFailure()
    {
        // Run the shell command itself with stand-in engines and closed input.
        ScratchWorkingDirectory scratch;
        const auto run = [&](const QString& engine) {
            QProcess shell;
            shell.setStandardInputFile(QProcess::nullDevice());
            shell.start("/bin/sh", {"-c", engineFailureHold, engine});
            shell.waitForFinished(5000);
            return QString::fromUtf8(shell.readAllStandardOutput());
        };
        // A successful engine leaves no output, a failing one prints its status with a prompt, and
        // a path that does not exist ends with the shell's status 127.
        QCOMPARE(run("/bin/true"), QString());
        QVERIFY(run("/bin/false").contains("orvcalc stopped (status 1). Press Enter to close."));
        QVERIFY(run(scratch.path() + "/with space/none").contains("status 127"));
    }

    void launchHandsTheFoundEngineToTheStarter()
    {
        ScratchWorkingDirectory scratch;
        const QString planted = makeExecutable(scratch.path(), engineFileName());
        // The build puts an engine beside the test program; that one is started, in the
        // working directory.
        const QString beside =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(engineFileName());
        // The expected engine follows the search order: the one beside the test program if it is
        // executable, otherwise the one planted in the working directory.
        const QString engine = QFileInfo(beside).isExecutable() ? QDir::cleanPath(beside) : planted;
        EngineStart started;
        QString reason;
        // The starter lambda records the plan instead of starting anything and reports success.
        QVERIFY(launchEngine(&reason, [&](const EngineStart& start, QString*) {
            started = start;
            return true;
        }));
        QCOMPARE(started.workingDirectory, scratch.path());
        // The window tests run on the offscreen platform, where no terminal can be shown.
        QCOMPARE(started.program, engine);
        QVERIFY(started.arguments.isEmpty());
        // The parallel choice adds its options; the engine and its directory stay.
        QVERIFY(launchEngine(&reason, [&](const EngineStart& start, QString*) {
            started = start;
            return true;
        }, EngineRun{EngineRun::Mode::parallel, 2}));
        QCOMPARE(started.program, engine);
        QCOMPARE(started.arguments, (QStringList{"--threads", "2", "--model", "refined", "--scoring", "track"}));

        // A refusing starter makes launchEngine fail and passes its reason through unchanged.
        QVERIFY(!launchEngine(&reason, [](const EngineStart&, QString* why) {
            *why = "cannot start";
            return false;
        }));
        QCOMPARE(reason, "cannot start");
    }

    void missingProgramIsReportedWithItsName()
    {
        ScratchWorkingDirectory scratch;
        QString reason;
        // This is a real start attempt. It fails because the program does not exist, and the
        // reason names the program.
        QVERIFY(!startDetached({scratch.path() + "/no-such-program", {}, scratch.path()}, &reason));
        QVERIFY(reason.contains("no-such-program"));
    }
};

QTEST_MAIN(TestEngineLauncher)
#include "test_engine_launcher.moc"
