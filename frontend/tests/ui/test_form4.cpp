// The set-up window: its defaults, the states of its two buttons, the file and graph
// handlers with their warnings, the checks at start and the start itself.

#include "ui_test_support.h"

#include "directory_list.h"
#include "engine_launcher.h"
#include "file_list.h"
#include "form3.h"
#include "form4.h"
#include "help_viewer.h"
#include "picture_surface.h"
#include "run_conditions.h"
#include "shape_widget.h"
#include "widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace spectrum_test;

// Each test builds a fresh scratch directory, Form4 and Form3, with the engine starter swapped for
// a lambda. That lambda counts starts and, when told to fail, writes a reason. The phantom window
// is handed over through a callback instead of being built by Form4.
class TestForm4 : public QObject {
    Q_OBJECT
private:
    // Rebuilt in each init, so the files and joken.dat of one test never reach the next.
    std::unique_ptr<ScratchWorkingDirectory> work;
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<QWidget> start;
    std::unique_ptr<Form3> phantom;
    std::unique_ptr<Form4> form;
    // Counts the calls to the replacement starter, which tells whether a start was attempted at
    // all.
    int engineStarts = 0;
    // Chooses the replacement starter's result; on false it also fills in the reason.
    bool engineStartSucceeds = true;

    // Selects the file, runs the click handler that reads the comment, then the graph button that
    // reads and draws the spectrum. That order matches what a user does before the start button
    // can be enabled.
    void chooseAndDraw(const QString& name)
    {
        QVERIFY(form->File1->selectFile(name));
        form->File1_Click();
        form->Command1_Click();
    }
    // The texts of the recorded messages, in the order they were shown.
    std::vector<QString> texts() const
    {
        std::vector<QString> result;
        for (const auto& message : recorder->messages)
            result.push_back(message.text);
        return result;
    }

private slots:
    void init()
    {
        work = std::make_unique<ScratchWorkingDirectory>();
        // spec01 has 20 directions and small has 0 in the one-row-per-line shape. empty and
        // only-comment give unreadable spectra, ".csv" has an empty base name, and other.txt is
        // there to be filtered out.
        work->write("spec01.csv", spectrumText(20));
        work->write("small.csv", spectrumText(0, Shape::RowPerLine, "one direction"));
        work->write("empty.csv", "");
        work->write("only-comment.csv", "comment only\r\n");
        work->write(".csv", spectrumText(1));
        work->write("other.txt", "not listed");
        recorder = std::make_unique<MessageRecorder>();
        start = std::make_unique<QWidget>();
        phantom = std::make_unique<Form3>();
        // Built after the scratch directory exists, because the drive and file lists open on the
        // current directory, as the defaults test checks.
        form = std::make_unique<Form4>(start.get(), [this] { return phantom.get(); });
        engineStarts = 0;
        engineStartSucceeds = true;
        form->setEngineStarter([this](QString* reason) {
            ++engineStarts;
            if (!engineStartSucceeds)
                *reason = "orvcalc was not found";
            return engineStartSucceeds;
        });
        form->show();
    }
    void cleanup()
    {
        form.reset();
        phantom.reset();
        start.reset();
        recorder.reset();
        // The directory goes last, so the windows are gone before their files are removed.
        work.reset();
    }

    void startsWithDefaultsAndBothButtonsDisabled()
    {
        QCOMPARE(form->Text1->text(), "20");
        QCOMPARE(form->Text8->text(), "20");
        QCOMPARE(form->Text2->text(), "60");
        QCOMPARE(form->Text3->text(), "40");
        QCOMPARE(form->Text4->text(), "10");
        QCOMPARE(form->Text5->text(), "1000000000");
        QVERIFY(form->Text6->text().isEmpty() && form->Text7->text().isEmpty());
        QVERIFY(!form->Command1->isEnabled() && !form->Command3->isEnabled());
        QCOMPARE(form->Dir1->path(), work->path());
        QCOMPARE(form->File1->path(), work->path());
        // Five names pass the *.csv filter: spec01, small, empty, only-comment and ".csv";
        // other.txt is excluded.
        QCOMPARE(form->File1->count(), 5); // the *.csv files only, ".csv" included
        QVERIFY(form->File1->fileName().isEmpty());
    }

    void layoutFollowsTheTwipsTable()
    {
        QCOMPARE(form->size(), QSize(1056, 623));
        QCOMPARE(form->Picture3->geometry(), QRect(272, 48, 417, 361));
        // The widget is 417 × 361 and the image 413 × 357, leaving a 2-pixel border on each side.
        QCOMPARE(form->Picture3->image().size(), QSize(413, 357));
        QCOMPARE(form->Picture4->image().size(), QSize(325, 357));
        // The graphs' logical corners land on the image corners; the filtration y grows upwards.
        QCOMPARE(form->Picture3->toPixel(6000, 2500), QPointF(413, 357));
        // Picture4 spans x from -1.8 to 20.2, with y 82 at the top and -8 at the bottom, so its y
        // axis points up.
        QCOMPARE(form->Picture4->toPixel(-1.8, 82), QPointF(0, 0));
        QCOMPARE(form->Picture4->toPixel(20.2, -8), QPointF(325, 357));
        QCOMPARE(form->Command3->text(), "シミュレーション スタート");
        QCOMPARE(form->Command1->text(), "OK,  グラフ表示");
        QCOMPARE(form->Text5->alignment(), Qt::AlignCenter);
    }

    void keyboardSelectionReadsTheComment()
    {
        form->File1->setFocus();
        // In name order ".csv" is row 0, so one Down key moves to empty.csv and a second to
        // only-comment.csv.
        form->File1->setCurrentRow(0);
        form->File1->currentItem()->setSelected(true);
        QTest::keyClick(form->File1, Qt::Key_Down);
        QCOMPARE(form->File1->fileName(), "empty.csv");
        // Keyboard selection runs the same read as a click, so the empty file warns here too.
        QCOMPARE(recorder->messages.size(), std::size_t(1)); // the empty file warns
        QTest::keyClick(form->File1, Qt::Key_Down);
        QCOMPARE(form->File1->fileName(), "only-comment.csv");
        QCOMPARE(form->Text6->text(), "comment only");
        // The graph button needs only a selected file; whether its spectrum reads is checked when
        // graphs are drawn.
        QVERIFY(form->Command1->isEnabled());
    }

    void buttonStatesFollowFileClickAndGraphs()
    {
        QVERIFY(form->File1->selectFile("only-comment.csv"));
        // A real mouse click on the item's centre exercises the list's click route rather than
        // calling File1_Click directly.
        QTest::mouseClick(form->File1->viewport(), Qt::LeftButton, {},
                          form->File1->visualItemRect(form->File1->currentItem()).center());
        QCOMPARE(form->Text6->text(), "comment only");
        QVERIFY(form->Command1->isEnabled());
        // The start button stays disabled until a spectrum has been read and drawn.
        QVERIFY(!form->Command3->isEnabled());

        chooseAndDraw("spec01.csv");
        QCOMPARE(form->Text6->text(), "test spectrum, 120 kV");
        QVERIFY(form->Command3->isEnabled());
        QCOMPARE(form->Text7->text(), "spec01");
        QCOMPARE(form->spectrumData().lastDirection, 20);
        QVERIFY(!isBlank(form->Picture3->image()));
        QVERIFY(!isBlank(form->Picture4->image()));
        QVERIFY(recorder->messages.empty());

        // Another file's comment: the start button waits until that file is read and drawn,
        // so the comment and record 1 never name a file whose spectrum is not the one written.
        QVERIFY(form->File1->selectFile("small.csv"));
        form->File1_Click();
        QCOMPARE(form->Text6->text(), "one direction");
        QCOMPARE(form->Text7->text(), "spec01");
        QVERIFY(form->Command1->isEnabled());
        QVERIFY(!form->Command3->isEnabled());
        form->Command1_Click();
        QVERIFY(form->Command3->isEnabled());
        QCOMPARE(form->spectrumData().lastDirection, 0);
        QCOMPARE(form->Text7->text(), "small");

        // Another directory after the graphs: both buttons stay enabled, nothing is selected.
        QDir(work->path()).mkdir("sub");
        // A new directory clears the selection, but the spectrum already drawn still counts, so
        // both buttons stay enabled.
        QVERIFY(form->Dir1->setPath(work->path() + "/sub"));
        QCOMPARE(form->File1->path(), work->path() + "/sub");
        QVERIFY(form->File1->fileName().isEmpty());
        QVERIFY(form->Command1->isEnabled() && form->Command3->isEnabled());
    }

    void graphsWithoutSelectionWarn()
    {
        form->Command1_Click();
        QCOMPARE(texts(), std::vector<QString>{"ファイルが選択されていません"});
        QVERIFY(recorder->messages[0].icon == MessageIcon::Warning);
        QVERIFY(isBlank(form->Picture3->image()));
        QVERIFY(!form->Command3->isEnabled());
    }

    void resultNameIsTheFileNameWithoutExtension()
    {
        // ".csv" without its extension leaves an empty name, yet the spectrum reads and start is
        // enabled.
        chooseAndDraw(".csv");
        QCOMPARE(form->Text7->text(), "");
        QVERIFY(form->Command3->isEnabled());
        chooseAndDraw("small.csv");
        QCOMPARE(form->Text7->text(), "small");
    }

    void unreadableFileClickWarnsAndEmptiesTheComment()
    {
        chooseAndDraw("spec01.csv");
        QVERIFY(form->File1->selectFile("empty.csv"));
        form->File1_Click();
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].text.contains("empty.csv"));
        QVERIFY(recorder->messages[0].icon == MessageIcon::Warning);
        QVERIFY(form->Text6->text().isEmpty());
        QVERIFY(form->Command1->isEnabled());
    }

    void badSpectrumLeavesEverythingAsItWas()
    {
        chooseAndDraw("spec01.csv");
        const QImage spectra = form->Picture3->image();
        const QImage filtration = form->Picture4->image();
        work->write("broken.csv", "broken\r\n3\r\nd,0,2,x,4\r\n");
        // The list is refreshed so the file written after the window opened appears in it.
        form->File1->refresh();
        chooseAndDraw("broken.csv");
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].text.contains("broken.csv"));
        QVERIFY(recorder->messages[0].text.contains("3 行目、4 項目"));
        // A failed read keeps the earlier spectrum, both graphs and the result name untouched.
        QCOMPARE(form->spectrumData().lastDirection, 20);
        QCOMPARE(form->Picture3->image(), spectra);
        QCOMPARE(form->Picture4->image(), filtration);
        QCOMPARE(form->Text7->text(), "spec01");
        // The start button waits for a file that reads: the broken one was selected last.
        QVERIFY(!form->Command3->isEnabled());
    }

    void drawingTwiceGivesTheSameGraphs()
    {
        chooseAndDraw("small.csv");
        const QImage first = form->Picture3->image();
        chooseAndDraw("spec01.csv");
        chooseAndDraw("small.csv");
        // Drawing small again after spec01 gives identical pixels, so nothing from the spec01
        // graph remains.
        QCOMPARE(form->Picture3->image(), first);
    }

    void startChecksTheTwoBeamSizes_data()
    {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<QString>("bodyAxis");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("10 and 1") << "10" << "1" << true;
        QTest::newRow("defaults") << "40" << "10" << true;
        QTest::newRow("9.9 rotation") << "9.9" << "1" << false;
        QTest::newRow("0.5 body axis") << "10" << "0.5" << false;
        QTest::newRow("both wrong") << "9.9" << "0.5" << false;
        QTest::newRow("abc rotation") << "abc" << "10" << false;
    }
    void startChecksTheTwoBeamSizes()
    {
        QFETCH(QString, rotation);
        QFETCH(QString, bodyAxis);
        QFETCH(bool, accepted);
        chooseAndDraw("spec01.csv");
        form->Text3->setText(rotation);
        form->Text4->setText(bodyAxis);
        form->Command3_Click();
        // joken.dat is written only when the input is accepted.
        QCOMPARE(QFile::exists(work->path() + "/joken.dat"), accepted);
        QCOMPARE(engineStarts, accepted ? 1 : 0);
        QCOMPARE(recorder->messages.size(), std::size_t(1)); // one message either way
        if (accepted) {
            QCOMPARE(recorder->messages[0].text, "*** 計算終了までしばらくお待ちください。 ***");
            QVERIFY(recorder->messages[0].icon == MessageIcon::None);
            QVERIFY(recorder->messages[0].detail.contains("Enter キー"));
            // An accepted start hides the set-up window and brings back the start window.
            QVERIFY(form->isHidden());
            QVERIFY(start->isVisible());
        } else {
            QCOMPARE(recorder->messages[0].text, "*** 入力に誤りがあります ***");
            QVERIFY(recorder->messages[0].icon == MessageIcon::Warning);
            QVERIFY(form->isVisible());
            // A refused value stays in its box, so the user can correct it.
            QCOMPARE(form->Text3->text(), rotation);
        }
    }

    void startWritesConditionsTheEngineReadsBack()
    {
        chooseAndDraw("spec01.csv");
        // "60cm" is expected to read back as 60, so text after the number is dropped.
        form->Text2->setText("60cm");
        form->Text3->setText("30");
        form->Text4->setText("2");
        form->Text1->setText("25");
        form->Text8->setText("15.5");
        form->Text5->setText("2.5e6");
        form->Text7->setText("run one");
        form->Command3_Click();
        QCOMPARE(engineStarts, 1);

        const orvcalc::RunConditions read =
            orvcalc::readRunConditions((work->path() + "/joken.dat").toStdString());
        QCOMPARE(QString::fromStdString(read.spectrumName).trimmed(), "spec01.csv");
        // The result file name is Text7's text plus ".orv2", with the space kept.
        QCOMPARE(QString::fromStdString(read.resultFileName), "run one.orv2");
        QCOMPARE(read.sourceAxisDistance, 60.0f);
        QCOMPARE(read.beamSizeRotation, 30.0f);
        QCOMPARE(read.beamSizeBodyAxis, 2.0f);
        QCOMPARE(read.phantomFlatLength, 25.0f);
        QCOMPARE(read.phantomThickness, 15.5f);
        QCOMPARE(read.historyCount, 2.5e6f);
        QCOMPARE(read.filterPointCount, 20);
        QCOMPARE(read.filterDistance[21], static_cast<float>(distance(20)));
        // The conditions file stores 0.1 times the fixture's filtration value for each point.
        QCOMPARE(read.filterThickness[21], static_cast<float>(filtration(20) * 0.1));
        QCOMPARE(read.spectrumFluence[120], 1.0f);
        QVERIFY(form->isHidden() && start->isVisible());
    }

    void startRefusesWhatTheRunCannotHold_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detailWord");
        // Each row sets one box to a value the run cannot hold; the refusal's detail must contain
        // detailWord.
        QTest::newRow("SAD 1000 cm") << "Text2" << "1000" << "999.9 cm";
        QTest::newRow("SAD inside the phantom") << "Text2" << "15" << "焦点がファントムの外";
        QTest::newRow("a negative") << "Text1" << "-5" << "a は";
        QTest::newRow("b zero") << "Text8" << "0" << "b は";
        QTest::newRow("rotation 1000 cm") << "Text3" << "1000" << "回転方向";
        QTest::newRow("histories 1e39") << "Text5" << "1.000E+39" << "ヒストリー数";
        QTest::newRow("histories empty") << "Text5" << "" << "ヒストリー数";
        QTest::newRow("name with a directory") << "Text7" << "../x" << "../x.orv2";
        QTest::newRow("absolute name") << "Text7" << "/tmp/x" << "使えません";
        QTest::newRow("name empty") << "Text7" << "" << "空です";
    }
    void startRefusesWhatTheRunCannotHold()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, detailWord);
        chooseAndDraw("spec01.csv");
        // The box is found by object name, so the row names must match the widgets' object names.
        form->findChild<QLineEdit*>(box)->setText(text);
        form->Command3_Click();
        // A refusal neither starts the engine nor writes joken.dat.
        QCOMPARE(engineStarts, 0);
        QVERIFY(!QFile::exists(work->path() + "/joken.dat"));
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QCOMPARE(recorder->messages[0].text, "*** 入力に誤りがあります ***");
        QVERIFY(recorder->messages[0].icon == MessageIcon::Warning);
        QVERIFY2(recorder->messages[0].detail.contains(detailWord),
                 qPrintable(recorder->messages[0].detail));
        QVERIFY(form->isVisible());
    }

    void phantomLargerThanTheGridWarnsAndStarts()
    {
        chooseAndDraw("spec01.csv");
        form->Text1->setText("30");
        // a = 30 exceeds the calculation grid: the warning comes first, then the start goes ahead
        // and writes joken.dat, giving two messages.
        form->Command3_Click();
        QCOMPARE(engineStarts, 1);
        QCOMPARE(recorder->messages.size(), std::size_t(2));
        QVERIFY(recorder->messages[0].text.contains("±200 mm × ±100 mm"));
        QVERIFY(recorder->messages[0].icon == MessageIcon::Warning);
        QCOMPARE(recorder->messages[1].text, "*** 計算終了までしばらくお待ちください。 ***");
        QVERIFY(QFile::exists(work->path() + "/joken.dat"));
    }

    void engineThatCannotStartKeepsTheWindow()
    {
        engineStartSucceeds = false;
        chooseAndDraw("spec01.csv");
        form->Command3_Click();
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QCOMPARE(recorder->messages[0].text, "*** 入力に誤りがあります ***");
        QCOMPARE(recorder->messages[0].detail, "orvcalc was not found");
        // joken.dat is written before the starter is called, so a failed start leaves the file in
        // place while the set-up window stays open.
        QVERIFY(QFile::exists(work->path() + "/joken.dat"));
        QVERIFY(form->isVisible() && !start->isVisible());
    }

    void recordOneIsEmptyWhenNothingIsSelected()
    {
        chooseAndDraw("small.csv");
        QDir(work->path()).mkdir("elsewhere");
        QVERIFY(form->Dir1->setPath(work->path() + "/elsewhere"));
        QDir::setCurrent(work->path()); // joken.dat still goes to the working directory
        form->Command3_Click();
        const orvcalc::RunConditions read =
            orvcalc::readRunConditions((work->path() + "/joken.dat").toStdString());
        // With no file selected, record 1 holds 30 spaces for the spectrum name and zero filter
        // points.
        QCOMPARE(QString::fromStdString(read.spectrumName), QString(30, ' '));
        QCOMPARE(read.filterPointCount, 0);
    }

    void unreadableDriveKeepsTheLists()
    {
        const QString before = form->Dir1->path();
        // An unreadable drive only warns; both lists keep their earlier directory.
        form->Drive1_Change("/no/such/drive");
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].text.contains("/no/such/drive"));
        QCOMPARE(form->Dir1->path(), before);
        QCOMPARE(form->File1->path(), before);
    }

    void backAndFrameCloseReturnToTheStartWindow()
    {
        form->Text2->setText("75");
        form->Command2_Click();
        QVERIFY(start->isVisible() && form->isHidden());
        // Going back hides the window without clearing what was typed.
        QCOMPARE(form->Text2->text(), "75");
        form->show();
        start->hide();
        // Closing through the frame takes the same way back as the back button.
        form->close();
        QVERIFY(start->isVisible() && form->isHidden());
    }

    void helpOpensTheGuide()
    {
        form->HelpButton->click();
        QVERIFY(helpViewer() && helpViewer()->isVisible());
        QVERIFY(helpViewer()->toPlainText().contains("Orvell"));
        helpViewer()->hide();
        // The help button lies wholly inside the window's width.
        QCOMPARE(form->HelpButton->geometry().right() < form->width(), true);
        QVERIFY(recorder->messages.empty());
    }

    void runChoiceDefaultsToTheExactRun()
    {
        // Nothing remembered: the exact run, which starts the engine without options.
        QVERIFY(form->RunExact->isChecked() && !form->RunParallel->isChecked());
        QVERIFY(!form->RunThreads->isEnabled());
        QCOMPARE(form->engineRun().mode, EngineRun::Mode::exact);
        QCOMPARE(engineArguments(form->engineRun()), QStringList());
        QCOMPARE(form->RunThreads->value(), machineCores());
        // The thread count starts at, and is capped by, the machine's cores.
        QCOMPARE(form->RunThreads->maximum(), machineCores());
        QVERIFY(form->RunModelText->text().contains("refined"));
        QVERIFY(form->RunModelText->text().contains("track-length"));
    }

    void parallelChoiceHandsItsOptionsToTheLauncher()
    {
        form->RunParallel->click();
        QVERIFY(form->RunThreads->isEnabled());
        form->RunThreads->setValue(1);
        // Starts with a placeholder, so an unchanged list would show that the starter was never
        // called.
        QStringList handed{"not started"};
        QString reason;
        const auto starter = [&](const EngineStart& start, QString*) {
            handed = start.arguments;
            return true;
        };
        QVERIFY(launchEngine(&reason, starter, form->engineRun()));
        // The parallel run passes the thread count, the refined model and track scoring; the exact
        // run passes no arguments.
        QCOMPARE(handed, (QStringList{"--threads", "1", "--model", "refined", "--scoring", "track"}));
        form->RunExact->click();
        QVERIFY(!form->RunThreads->isEnabled());
        QVERIFY(launchEngine(&reason, starter, form->engineRun()));
        QCOMPARE(handed, QStringList());
    }

    void runChoiceIsRemembered()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work->path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work->path() + "/settings");
        // A window that was not asked to remember (as in the other tests) stores nothing.
        form->RunParallel->click();
        QVERIFY(!QSettings("Orvell", "Orvell-22").contains("setup/engineRun"));
        // The program's window remembers each change for the next window.
        form->restoreSettings();
        QVERIFY(form->RunExact->isChecked());
        form->RunParallel->click();
        // A second window reads the stored parallel choice; its thread count comes back as the
        // machine's core count.
        Form4 next(start.get(), [this] { return phantom.get(); });
        next.restoreSettings();
        QVERIFY(next.RunParallel->isChecked());
        QVERIFY(next.RunThreads->isEnabled());
        QCOMPARE(next.engineRun(), (EngineRun{EngineRun::Mode::parallel, machineCores()}));
        // "新規計算" keeps the choice: it is a preference, not an input of one run.
        next.resetForNewCalculation();
        QVERIFY(next.RunParallel->isChecked());
        next.RunExact->click();
        Form4 third(start.get(), [this] { return phantom.get(); });
        third.restoreSettings();
        QVERIFY(third.RunExact->isChecked());
        // Clears what this test stored, so it cannot affect other runs.
        QSettings("Orvell", "Orvell-22").clear();
    }

    void runChoiceStandsInTheFreeSpaceAtTheBottom()
    {
        // Between "前画面へ戻る" and "シミュレーション スタート", below sections ② and ④, and clear
        // of section ③'s frame; the standard controls keep their places.
        QCOMPARE(form->Command2->geometry(), QRect(24, 584, 123, 27));
        QCOMPARE(form->Command3->geometry(), QRect(728, 584, 297, 33));
        for (QWidget* control : std::initializer_list<QWidget*>{form->RunExact, form->RunParallel,
                                                                 form->RunThreads, form->RunModelText}) {
            const QRect area = control->geometry();
            QVERIFY2(area.left() > form->Command2->geometry().right()
                         && area.right() < form->Command3->geometry().left()
                         && area.top() > form->Shape1->geometry().bottom()
                         && area.bottom() < form->height(),
                     qPrintable(control->objectName()));
            // A control may overlap section ③'s frame horizontally only if it lies entirely below
            // that frame.
            QVERIFY2(!area.intersects(form->Shape2->geometry()) || area.top() > form->Shape2->geometry().bottom(),
                     qPrintable(control->objectName()));
            QVERIFY(control->isVisible());
        }
    }

    void phantomButtonShowsForm3()
    {
        QVERIFY(phantom->isHidden());
        form->Command4_Click();
        QVERIFY(phantom->isVisible());
        // A second press keeps the phantom window shown; only Form3's own button hides it.
        form->Command4_Click();
        QVERIFY(phantom->isVisible());
        phantom->Command1_Click();
        QVERIFY(phantom->isHidden());
    }
};

int main(int argc, char* argv[])
{
    // Widgets need a QApplication; the program's style is applied before the test object and its
    // windows exist.
    QApplication application(argc, argv);
    applyProgramStyle();
    TestForm4 test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_form4.moc"
