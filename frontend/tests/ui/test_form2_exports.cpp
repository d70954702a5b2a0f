// The results window's "Export": the summary window and each export of the loaded result,
// in the window's unit, with the run's standard errors, and their failures.

#include "ui_test_support.h"

#include "result_file_text.h"

#include "crc32.h"
#include "dose_summary.h"
#include "export_csv.h"
#include "form2.h"
#include "picture_surface.h"
#include "summary_dialog.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace result_fixture;

namespace {

// Computes the CRC-32 of the file's bytes and returns it as text. The sidecar written below
// carries this text, so it matches the result file it accompanies.
std::string checksumOf(const QString& path)
{
    std::uint32_t crc = 0;
    orvell::fileCrc32(path.toStdString(), crc);
    return orvell::crc32Text(crc);
}

// Returns the whole file as bytes in a std::string, or an empty string when the file cannot be
// opened. An absent export therefore compares unequal to any non-empty expected text.
std::string fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace

// Each test gets a fresh Form2 from init. Its file-name and point prompts are swapped for lambdas
// that record the suggestion and return answer or point, so triggering a menu entry runs to the
// end without any dialog.
class TestForm2Exports : public QObject {
    Q_OBJECT
private:
    // Scratch directory that holds the result files and the settings; it lives for the whole test
    // case, unlike the per-test members.
    std::unique_ptr<ScratchWorkingDirectory> work;
    // Captures the message boxes the window shows; it is rebuilt in each init, so message counts
    // start at zero in every test.
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<QWidget> start;
    std::unique_ptr<Form2> form;
    QString outputs;               // where the exports go
    QStringList asked;             // the suggestions the window made for the file names
    QString answer;                // the file name the user "chooses" (empty: cancelled)
    std::optional<QString> point;  // the point the user "types" (nothing: cancelled)
    // The suggestion the window passed to the point prompt, kept so a test can check where the
    // pointer and the plane put it.
    QString suggestedPoint;

    // Picks the file and presses the load button. A QVERIFY failure inside this helper only
    // returns from the helper, so the calling test goes on after the failure has been recorded.
    void load(const QString& name)
    {
        QVERIFY(form->chooseFile(name));
        form->Command14_Click();
        QCOMPARE(form->resultLoaded(), 1);
    }
    // Finds an Export menu entry by object name; the result is null when no child has that name.
    QAction* action(const char* name) { return form->ExportMenu->findChild<QAction*>(name); }
    // Chooses a menu entry with the file name `file` in the outputs directory.
    void exportAs(const char* entry, const QString& file)
    {
        // An empty file name becomes a null answer, which the window treats as a cancelled file
        // dialog.
        answer = file.isEmpty() ? QString() : outputs + "/" + file;
        QAction* chosen = action(entry);
        QVERIFY2(chosen, entry);
        // trigger runs the handler synchronously, so the file or the recorded message exists when
        // exportAs returns.
        chosen->trigger();
    }
    QStringList outputFiles() const
    {
        // Hidden files are listed too, so a leftover temporary file would show up; name order
        // keeps comparisons with literal lists stable.
        return QDir(outputs).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        work = std::make_unique<ScratchWorkingDirectory>();
        // first and withsigma share the same header(20, 20) figures, while narrow uses header(10,
        // 8), which the failure test needs.
        work->write("first.orv2", resultText({200, "\r\n"}, header(20, 20)));
        work->write("narrow.orv2", resultText({200, "\r\n"}, header(10, 8)));
        const QString withSigma = work->write("withsigma.orv2", resultText({200, "\r\n"}, header(20, 20)));
        // The lambda gives component 0 a standard error of 0.375 and every other component 0.125,
        // which is why the summary later shows ±37.5.
        work->write("withsigma.orv2.sigma",
                    sidecarText("mode: parallel\r\nresult crc32: " + checksumOf(withSigma) + "\r\n",
                                [](int component, int, int, int) { return component == 0 ? 0.375 : 0.125; }));
        // Settings go into the scratch directory, so the air kerma stored by a test never reaches
        // the user's real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work->path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work->path() + "/settings");
    }
    void cleanupTestCase() { work.reset(); }

    void init()
    {
        // Each test starts with an empty output directory, so outputFiles lists only what that
        // test wrote.
        outputs = work->path() + "/out";
        QDir(outputs).removeRecursively();
        QDir().mkpath(outputs);
        asked.clear();
        answer.clear();
        point.reset();
        suggestedPoint.clear();
        recorder = std::make_unique<MessageRecorder>();
        start = std::make_unique<QWidget>();
        form = std::make_unique<Form2>(start.get());
        form->setExportPrompts({[this](const QString&, const QString& suggestion, const QString&) {
                                    asked << suggestion;
                                    return answer;
                                },
                                [this](const QString& suggestion) {
                                    suggestedPoint = suggestion;
                                    return point;
                                }});
        // The window starts with no result loaded, as when it is opened from the start window.
        form->resetResults();
        form->showFromStart();
    }
    void cleanup()
    {
        // Released in reverse order of creation, so the form never outlives the start widget it
        // was given.
        form.reset();
        start.reset();
        recorder.reset();
    }

    void exportOnlyWithALoadedResult()
    {
        QVERIFY(!form->ExportButton->isEnabled());
        QCOMPARE(form->ExportButton->text(), QString("Export"));
        for (const char* entry : {"ExportShowSummary", "ExportSummaryCsv", "ExportProfilesCsv",
                                  "ExportVolume", "ExportRtDose", "ExportPicture"})
            QVERIFY2(action(entry), entry);
        // Nothing loaded: an entry does nothing.
        exportAs("ExportSummaryCsv", "early.csv");
        // Neither the file-name prompt ran nor a file appeared, so the entry is inert before a
        // load.
        QVERIFY(asked.isEmpty() && outputFiles().isEmpty());
        load("first.orv2");
        QVERIFY(form->ExportButton->isEnabled());
        form->Command1_Click(); // "Reset"
        QVERIFY(!form->ExportButton->isEnabled());
        load("first.orv2");
        form->resetResults(); // "結果検索" from the start window clears the window too
        QVERIFY(!form->ExportButton->isEnabled());
    }

    void exportButtonStandsInTheFreeCorner()
    {
        // Under the back and "Reset" buttons, inside the client area, clear of the sagittal
        // map and the plane-selection line.
        const QRect area = form->ExportButton->geometry();
        auto* back = form->Command6;
        QVERIFY(area.top() > back->geometry().bottom() && area.top() > form->Command1->geometry().bottom());
        QVERIFY(area.bottom() < 771);
        QVERIFY(area.right() < form->Picture6->geometry().left());
        QVERIFY(!area.intersects(form->Label36->geometry()));
        QVERIFY(form->ExportButton->isVisible());
    }

    void summaryWindowShowsTheFiguresInTheShownUnit()
    {
        load("first.orv2");
        action("ExportShowSummary")->trigger();
        QVERIFY(form->Summary->isVisible());
        // The expected figures come from the same summariseDose call with no standard errors and
        // the 20 × 20 size. The test therefore checks what the table shows, not the arithmetic.
        const DoseSummary summary = summariseDose(form->resultDose(), nullptr, 20, 20);
        const auto cell = [&](int row, int column) { return form->Summary->Table->item(row, column)->text(); };
        // The unit text is trimmed because the cells hold the figure without the padding that
        // text() may add.
        QCOMPARE(cell(0, 2), QString::fromStdString(DoseUnit::percent().text(summary.centre.dose[2])).trimmed());
        QCOMPARE(cell(1, 0), QString::fromStdString(DoseUnit::percent().text(summary.peripheryTop.dose[0])).trimmed());
        QCOMPARE(cell(1, 3), QString("0, 0, 90"));
        QCOMPARE(cell(8, 2), QString::fromStdString(DoseUnit::percent().text(summary.maximum[2].dose[2])).trimmed());
        QVERIFY(form->Summary->Notes->text().contains("%"));
        // The air kerma given: the open summary follows in mGy.
        form->AirKerma->setText("20");
        // editingFinished is invoked by name because setText alone does not emit it; the window
        // reacts as if the user had left the field.
        QMetaObject::invokeMethod(form->AirKerma, "editingFinished");
        QCOMPARE(cell(0, 2), QString::fromStdString(DoseUnit::milligray(20).text(summary.centre.dose[2])).trimmed());
        QVERIFY(form->Summary->Notes->text().contains("mGy"));
        // Its CSV button saves the same figures.
        answer = outputs + "/from-dialog.csv";
        form->Summary->SaveCsv->click();
        QCOMPARE(fileText(answer), summaryCsv(summary, DoseUnit::milligray(20)));
        QVERIFY(recorder->messages.empty());
        // Empties the air kerma and clears the stored settings, so later tests see percent again.
        form->AirKerma->clear();
        QMetaObject::invokeMethod(form->AirKerma, "editingFinished");
        QSettings("Orvell", "Orvell-22").clear();
    }

    void eachEntryWritesItsFiles()
    {
        load("first.orv2");
        exportAs("ExportSummaryCsv", "s.csv");
        // The suggestion is the result's base name plus "-summary.csv" in the current directory,
        // even though the chosen file goes to outputs.
        QCOMPARE(asked.last(), QDir::current().filePath("first-summary.csv"));
        QCOMPARE(fileText(outputs + "/s.csv"),
                 summaryCsv(summariseDose(form->resultDose(), nullptr, 20, 20), DoseUnit::percent()));

        point = QString("5,-12,30");
        exportAs("ExportProfilesCsv", "p.csv");
        QCOMPARE(fileText(outputs + "/p.csv"),
                 profilesCsv(doseProfiles(form->resultDose(), nullptr, {5, -12, 30}, 20, 20), DoseUnit::percent()));

        exportAs("ExportVolume", "v.nrrd");
        exportAs("ExportRtDose", "d.dcm");
        // A DICOM file has a 128-byte preamble followed by the magic "DICM", so bytes 128 to 131
        // identify the format.
        QCOMPARE(fileText(outputs + "/d.dcm").substr(128, 4), std::string("DICM"));
        exportAs("ExportPicture", "maps.png");
        // The picture's suggestion names plane 1, the plane that is shown after loading.
        QCOMPARE(asked.last(), QDir::current().filePath("first-plane1.png"));
        const QImage picture(outputs + "/maps.png");
        QCOMPARE(picture.size(), QSize(1467, 771));
        // A volume export writes three files: the chosen name plus _primary and _scattered
        // siblings beside it.
        QCOMPARE(outputFiles(), (QStringList{"d.dcm", "maps.png", "p.csv", "s.csv", "v.nrrd",
                                             "v_primary.nrrd", "v_scattered.nrrd"}));
        QVERIFY(recorder->messages.empty());
    }

    void profilePointFollowsThePointerAndThePlane()
    {
        load("first.orv2");
        // The point prompt runs and records its suggestion; the unset point then cancels before
        // any file name is asked for.
        exportAs("ExportProfilesCsv", "");
        QCOMPARE(suggestedPoint, QString("0,2.5,0")); // no pointer: the centre of plane 1
        form->Picture6_MouseDown(Qt::LeftButton, 37.5, 0); // plane 8
        form->axialMap_MouseMove(40, -30);                  // z counts upward
        exportAs("ExportProfilesCsv", "");
        QCOMPARE(suggestedPoint, QString("40,37.5,30"));
        QVERIFY(outputFiles().isEmpty()); // cancelled at the point
    }

    void standardErrorsComeWithTheSidecar()
    {
        load("withsigma.orv2");
        // The sidecar is picked up only because its recorded CRC-32 matches this result file.
        QVERIFY(form->uncertainty());
        exportAs("ExportSummaryCsv", "sigma.csv");
        const std::string text = fileText(outputs + "/sigma.csv");
        // The standard-error columns are added to the header, and rows end in CRLF.
        QVERIFY(text.find("primary_sigma,scattered_sigma,total_sigma") != std::string::npos);
        QVERIFY(text.find("\r\ncentre,%,") != std::string::npos);
        QCOMPARE(text, summaryCsv(summariseDose(form->resultDose(), &form->uncertainty()->standardError, 20, 20),
                                  DoseUnit::percent()));
        action("ExportShowSummary")->trigger();
        QVERIFY(form->Summary->Table->item(0, 2)->text().contains("±37.5"));
        QVERIFY(form->Summary->Notes->text().contains("上限"));
    }

    void failuresSayWhyAndWriteNothing()
    {
        load("narrow.orv2"); // a = 10, b = 8 cm
        // A target in a missing directory.
        exportAs("ExportRtDose", "missing/d.dcm");
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].icon == MessageIcon::Warning);
        QVERIFY(recorder->messages[0].detail.contains("missing/d.dcm"));
        // A point outside the phantom is refused before a file name is asked for.
        point = QString("0,0,45");
        // The count is taken first, so an unchanged count proves the point was checked before the
        // file-name prompt.
        const int askedBefore = asked.size();
        exportAs("ExportProfilesCsv", "p.csv");
        QCOMPARE(asked.size(), askedBefore);
        QCOMPARE(recorder->messages.size(), std::size_t(2));
        QVERIFY(recorder->messages[1].detail.contains("outside the phantom"));
        // Not a point.
        point = QString("0;0;0");
        exportAs("ExportProfilesCsv", "p.csv");
        // Semicolons are not the separator, so the text is refused as a point with one more
        // message.
        QCOMPARE(recorder->messages.size(), std::size_t(3));
        // A volume name with another extension.
        exportAs("ExportVolume", "v.vtk");
        // A volume export accepts only an .nrrd name, and the refusal names the file.
        QCOMPARE(recorder->messages.size(), std::size_t(4));
        QVERIFY(recorder->messages[3].detail.contains("v.vtk"));
        // Cancelled: nothing, silently.
        exportAs("ExportSummaryCsv", "");
        QCOMPARE(recorder->messages.size(), std::size_t(4));
        QVERIFY(outputFiles().isEmpty());
    }
};

int main(int argc, char* argv[])
{
    // Widgets need a QApplication; the program's style is applied before the test object and its
    // windows exist.
    QApplication application(argc, argv);
    applyProgramStyle();
    TestForm2Exports test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_form2_exports.moc"
