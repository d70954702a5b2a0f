// The results window: its states and transitions, loading and its failures, "Reset",
// re-entry from the start window, plane selection and the pointer read-outs.

#include "ui_test_support.h"

#include "result_file_text.h"

#include "crc32.h"
#include "dose_colour.h"
#include "dose_region.h"
#include "file_list.h"
#include "form2.h"
#include "help_viewer.h"
#include "line_shape.h"
#include "picture_surface.h"
#include "region_shape.h"
#include "result_uncertainty.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include <cmath>
#include <memory>

using namespace result_fixture;

namespace {

// Maps a point in the picture's user units to image pixels and floors both coordinates, so the
// pixel read is the one whose square contains the point rather than a rounded neighbour.
QRgb pixelAt(const PictureSurface* picture, double x, double y)
{
    const QPointF at = picture->toPixel(x, y);
    return picture->image().pixel(static_cast<int>(std::floor(at.x())),
                                  static_cast<int>(std::floor(at.y())));
}

// Every pixel in the picture's background colour.
bool isCleared(const PictureSurface* picture)
{
    // Builds an image of the same size and format filled with the background colour and compares
    // the whole image, so a single drawn pixel makes the result false.
    const Rgb back = picture->backColour();
    QImage expected(picture->image().size(), picture->image().format());
    expected.fill(QColor(back.red, back.green, back.blue));
    return picture->image() == expected;
}

// Converts the dose scale's Rgb into the QRgb form that QImage::pixel returns, so expected and
// drawn colours compare directly.
QRgb colourOf(double dose)
{
    const Rgb colour = doseColour(dose);
    return qRgb(colour.red, colour.green, colour.blue);
}

QString percentText(double dose)
{
    return QString::asprintf("%.1f", 100 * dose);
}

// The standard errors of withsigma.orv2: 1 % of each cell's value ... written exactly, so a
// fixed table: primary 0.125, scattered 0.25, total 0.375 (fractions) everywhere.
double sigmaOf(int component, int, int, int)
{
    // The cell indexes are ignored; component 1 gives 0.125 and 2 gives 0.25, and any other
    // component, the total 0 included, gives 0.375. Times 100 these are the "±12.5" and "±37.5"
    // the read-outs must show.
    return component == 1 ? 0.125 : component == 2 ? 0.25 : 0.375;
}

// Checksum of the file's bytes as text, for the "result crc32" line that ties a sidecar to its
// result file; crc starts at 0 and is filled in by fileCrc32.
std::string checksumOf(const QString& path)
{
    std::uint32_t crc = 0;
    orvell::fileCrc32(path.toStdString(), crc);
    return orvell::crc32Text(crc);
}

// The column of a vertical line shape, in the picture's user units.
double lineX(const PictureSurface* picture, const LineShape* line)
{
    // The line's x is in widget coordinates, which include the picture's border, while toUser
    // expects image coordinates, so the border is subtracted first; y plays no part and is passed
    // as 0.
    return picture->toUser(QPointF(line->x() - picture->borderPixels(), 0)).x();
}

// Same as lineX for a horizontal line: only y is converted, after removing the border.
double lineY(const PictureSurface* picture, const LineShape* line)
{
    return picture->toUser(QPointF(0, line->y() - picture->borderPixels())).y();
}

} // namespace

// Each test slot gets a fresh message recorder, parent widget and Form2 from init, all dropped in
// cleanup; only the scratch directory and its files live for the whole run.
class TestForm2 : public QObject {
    Q_OBJECT
private:
    // Holds every result file the tests choose; made in initTestCase and removed in
    // cleanupTestCase, so files added by single tests are removed by those tests.
    std::unique_ptr<ScratchWorkingDirectory> work;
    // Collects the messages the form raises, so tests can check how many were raised and their
    // icon, text and detail.
    std::unique_ptr<MessageRecorder> recorder;
    // The widget passed to Form2; tests check it is shown again when the form is left by its
    // button or its close box.
    std::unique_ptr<QWidget> start;
    std::unique_ptr<Form2> form;

    // Choosing must succeed and enable "OK", and the click must leave one result loaded. QVERIFY
    // here returns only from this helper, so a calling test carries on after a failed load and its
    // later checks fail too.
    void load(const QString& name)
    {
        QVERIFY(form->chooseFile(name));
        QVERIFY(form->Command14->isEnabled());
        form->Command14_Click();
        QCOMPARE(form->resultLoaded(), 1);
    }
    // The seven pointer lines, checked as a group: all hidden while nothing is pointed at, all
    // shown after a move on an axial map.
    std::vector<LineShape*> pointerLines() const
    {
        return {form->Line27, form->Line28, form->Line29, form->Line30,
                form->Line31, form->Line32, form->Line33};
    }
    // Returns true for an empty list, since no line is then visible.
    bool allHidden(const std::vector<LineShape*>& lines) const
    {
        for (LineShape* line : lines)
            if (!line->isHidden())
                return false;
        return true;
    }
    // Only the five dose maps; the header picture (Picture4) and the colour scale (Picture7) are
    // left out because they are drawn even when no result is loaded.
    bool allMapsBlank() const
    {
        for (PictureSurface* p : {form->Picture1, form->Picture2, form->Picture3, form->Picture5,
                                  form->Picture6})
            if (!isBlank(p->image()))
                return false;
        return true;
    }

private slots:
    // The files are written once for all slots. first.orv2 and second.orv2 use different line
    // endings and different headers; short.orv2 has a complete header but no grid data; bad.orv2
    // has no usable header; notes.txt lacks the result extension and so must not be listed.
    void initTestCase()
    {
        work = std::make_unique<ScratchWorkingDirectory>();
        work->write("first.orv2", resultText({200, "\r\n"}, header(20, 20)));
        work->write("second.orv2", resultText({1000, "\n"}, header(20, 10)));
        work->write("short.orv2", resultText({}, header(15, 15), 123456));
        work->write("bad.orv2", "title\r\n 60.0\r\n x40\r\n");
        work->write("notes.txt", "not a result");
        // A parallel run's result with its sidecar, and one whose sidecar is out of date.
        const QString withSigma = work->write("withsigma.orv2", resultText({200, "\r\n"}, header(20, 20)));
        work->write("withsigma.orv2.sigma",
                    sidecarText("mode: parallel\r\nmodel: refined\r\nscoring: track\r\nseed: 7\r\n"
                                "result crc32: " + checksumOf(withSigma) + "\r\n",
                                sigmaOf));
        work->write("stale.orv2", resultText({200, "\r\n"}, header(20, 20)));
        // This sidecar's checksum line is not computed from stale.orv2, so the form has to reject
        // it at load.
        work->write("stale.orv2.sigma",
                    sidecarText("result crc32: 00000000\r\n", sigmaOf));
        // Remembered settings go to the scratch directory, not the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work->path() + "/settings");
        // Both formats are redirected, so whichever one the form's QSettings uses writes under the
        // scratch directory.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work->path() + "/settings");
    }
    // Removes the scratch directory and every file in it once all slots have run.
    void cleanupTestCase() { work.reset(); }

    void init()
    {
        // The recorder is made before the form so that any message raised while the form is built
        // is already collected.
        recorder = std::make_unique<MessageRecorder>();
        start = std::make_unique<QWidget>();
        form = std::make_unique<Form2>(start.get());
        // Resetting and then showing is the same order the re-entry tests use, so each slot starts
        // as if opened from the start window.
        form->resetResults();
        form->showFromStart();
    }
    void cleanup()
    {
        // The form goes before the widget it was built with, so it never outlives it; the recorder
        // goes last so messages raised while tearing down are still caught.
        form.reset();
        start.reset();
        recorder.reset();
    }

    void freshWindow()
    {
        QCOMPARE(form->windowTitle(), QString("  Dose distribution"));
        // With six result files listed, bad.orv2 comes first, and "OK" stays disabled until a file
        // with a readable header is chosen.
        QCOMPARE(form->size(), QSize(1467, 771));
        QCOMPARE(form->File1->count(), 6); // the sidecars (*.orv2.sigma) are not listed
        QCOMPARE(form->File1->item(0)->text(), QString("bad.orv2"));
        QVERIFY(!form->Command14->isEnabled());
        QCOMPARE(form->resultLoaded(), 0);
        for (QLabel* label : {form->Label32, form->Label33, form->Label35, form->Label36})
            QVERIFY(label->isHidden());
        QVERIFY(form->Line10->isHidden());
        QVERIFY(allHidden(pointerLines()));
        QVERIFY(allMapsBlank());
        // The colour scale: red at the top of the bar, white at its bottom.
        QCOMPARE(pixelAt(form->Picture7, 2, 254), qRgb(255, 1, 1));
        // In user units of the scale bar, y 254 is the top end and y 0 the bottom.
        QCOMPARE(pixelAt(form->Picture7, 2, 0), qRgb(255, 255, 255));
    }

    void headerOfTheChosenFile()
    {
        // Choosing only reads the header: it draws Picture4 and sets the phantom sizes; no dose is
        // loaded.
        QVERIFY(form->chooseFile("second.orv2"));
        QVERIFY(!isCleared(form->Picture4));
        QVERIFY(form->Command14->isEnabled());
        QCOMPARE(form->phantomA(), 20.0);
        QCOMPARE(form->phantomB(), 10.0);
        // A complete header with a short grid still shows and enables "OK".
        QVERIFY(form->chooseFile("short.orv2"));
        QVERIFY(form->Command14->isEnabled());
        QCOMPARE(form->phantomA(), 15.0);
        // Reading a header alone raises no message, even for a file whose grid would fail to load.
        QVERIFY(recorder->messages.empty());
    }

    void keyboardAndMouseChooseAFileOnce()
    {
        form->File1->setFocus();
        // A real click on the first item, bad.orv2, must read its header exactly once, giving one
        // warning.
        QTest::mouseClick(form->File1->viewport(), Qt::LeftButton, {},
                          form->File1->visualItemRect(form->File1->item(0)).center());
        QCOMPARE(recorder->messages.size(), std::size_t(1)); // bad.orv2, read once
        // Moving to a readable file re-enables "OK", though the previous choice raised a warning.
        QTest::keyClick(form->File1, Qt::Key_Down); // first.orv2
        QVERIFY(form->Command14->isEnabled());
        QCOMPARE(form->phantomB(), 20.0);
        QTest::keyClick(form->File1, Qt::Key_Down); // second.orv2
        QCOMPARE(form->phantomB(), 10.0);
        // The start window's "結果検索" leaves no file highlighted (its header is blank).
        form->resetResults();
        QVERIFY(form->File1->fileName().isEmpty());
        QVERIFY(form->File1->selectedItems().isEmpty());
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        // A refresh keeps the selection without reading the header again.
        form->chooseFile("bad.orv2");
        QCOMPARE(recorder->messages.size(), std::size_t(2));
        form->File1->refresh();
        QCOMPARE(form->File1->fileName(), QString("bad.orv2"));
        form->resetResults();
        QCOMPARE(recorder->messages.size(), std::size_t(2));
    }

    void unreadableHeaderLeavesTheWindowAsItWas()
    {
        // The second file's header is drawn first, so there is a known picture and known sizes to
        // compare against after the failure.
        QVERIFY(form->chooseFile("second.orv2"));
        const QImage header = form->Picture4->image();
        QVERIFY(form->chooseFile("bad.orv2"));
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QCOMPARE(recorder->messages[0].icon, MessageIcon::Warning);
        QVERIFY(recorder->messages[0].text.contains("bad.orv2"));
        // The header picture, sizes and "OK" are kept from second.orv2; only the warning naming
        // bad.orv2 appears.
        QCOMPARE(form->Picture4->image(), header);
        QCOMPARE(form->phantomB(), 10.0);
        QVERIFY(form->Command14->isEnabled());
    }

    void okLoadsAndDraws()
    {
        // A load starts on axial plane 1, disables "OK" until another file is chosen, and shows
        // the sagittal plane line and the four labels.
        load("first.orv2");
        QCOMPARE(form->axialPlane(), 1);
        QCOMPARE(form->Text4->text(), QString(" 0 -  5"));
        QCOMPARE(form->profileHalfWidth(), 200.0);
        QVERIFY(!form->Command14->isEnabled());
        QVERIFY(!form->Line10->isHidden());
        for (QLabel* label : {form->Label32, form->Label33, form->Label35, form->Label36})
            QVERIFY(!label->isHidden());
        QVERIFY(allHidden(pointerLines()));
        const ResultDose& dose = form->resultDose();
        // Component 0 is the total, the sum of component 1 (primary) and component 2 (scattered).
        QCOMPARE(dose(0, 37, 1, 12), cellValue(1, 37, 1, 12) + cellValue(2, 37, 1, 12));
        QCOMPARE(dose(1, 200, 40, 100), cellValue(1, 200, 40, 100));
        // Each cell on its map, mirrored; the centre lines stay unpainted (white).
        for (auto [x, z] : {std::pair{37, 12}, {1, 1}, {200, 100}}) {
            for (int sx : {1, -1})
                for (int sz : {1, -1}) {
                    QCOMPARE(pixelAt(form->Picture1, sx * x, sz * z), colourOf(dose(1, x, 1, z)));
                    QCOMPARE(pixelAt(form->Picture2, sx * x, sz * z), colourOf(dose(2, x, 1, z)));
                    QCOMPARE(pixelAt(form->Picture3, sx * x, sz * z), colourOf(dose(0, x, 1, z)));
                }
        }
        // The sagittal map shows the centre column: at x 37 it is plane 8 with cell x 1, the same
        // colour mirrored at (-37, -12).
        QCOMPARE(pixelAt(form->Picture6, 37, 12), colourOf(dose(0, 1, 8, 12)));
        QCOMPARE(pixelAt(form->Picture6, -37, -12), colourOf(dose(0, 1, 8, 12)));
        QVERIFY(!isBlank(form->Picture5->image()));
        QVERIFY(recorder->messages.empty());
    }

    void failedLoadKeepsTheEarlierResult()
    {
        // A good result is loaded first so that the failed load has something to keep.
        load("first.orv2");
        const QImage before = form->Picture1->image();
        QVERIFY(form->chooseFile("short.orv2"));
        // short.orv2 has a readable header but no grid, so the load itself fails with a warning
        // naming it.
        form->Command14_Click();
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].text.contains("short.orv2"));
        QCOMPARE(recorder->messages[0].icon, MessageIcon::Warning);
        QCOMPARE(form->Picture1->image(), before);
        QCOMPARE(form->resultDose()(1, 37, 1, 12), cellValue(1, 37, 1, 12));
        QCOMPARE(form->resultLoaded(), 1);
        // The sizes are those of the last header read, as after any click on a file.
        QCOMPARE(form->phantomA(), 15.0);
    }

    void failedFirstLoadLoadsNothing()
    {
        // With nothing loaded before, the failed load must leave every map blank and the plane
        // line hidden.
        QVERIFY(form->chooseFile("short.orv2"));
        form->Command14_Click();
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QCOMPARE(form->resultLoaded(), 0);
        QVERIFY(allMapsBlank());
        QVERIFY(form->Line10->isHidden());
    }

    void resetClearsButKeepsPlaneSizesAndZ()
    {
        load("first.orv2");
        // A click at x -37 selects plane 8, and the move fills the read-outs, Text7 with "12" for
        // y -12.
        form->Picture6_MouseDown(Qt::LeftButton, -37, 0);
        form->axialMap_MouseMove(37, -12);
        QCOMPARE(form->Text7->text(), QString("12"));
        // "Reset" empties the six dose and plane boxes but keeps Text7, the plane, the phantom
        // sizes and two of the labels; it clears the header picture, keeps the colour scale and
        // moves the plane line back to 0.
        form->Command1_Click();
        for (QLineEdit* box : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5,
                               form->Text6})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(form->Text7->text(), QString("12"));
        QVERIFY(allMapsBlank());
        QVERIFY(isCleared(form->Picture4));
        QVERIFY(!isBlank(form->Picture7->image()));
        QVERIFY(form->Line10->isHidden());
        QCOMPARE(lineX(form->Picture6, form->Line10), 0.0);
        QVERIFY(allHidden(pointerLines()));
        QVERIFY(!form->Command14->isEnabled());
        QCOMPARE(form->resultLoaded(), 0);
        QCOMPARE(form->axialPlane(), 8);
        QCOMPARE(form->phantomA(), 20.0);
        QVERIFY(!form->Label32->isHidden());
        QVERIFY(!form->Label36->isHidden());
    }

    void handlersDoNothingWhileNothingIsLoaded()
    {
        // Each handler is called with values that would change the window if a result were loaded;
        // here nothing may appear.
        auto probe = [this] {
            form->axialMap_MouseMove(37, -12);
            form->Picture5_MouseMove(-45, 0);
            form->Picture6_MouseMove(35, 0);
            form->Picture6_MouseDown(Qt::LeftButton, -37, 0);
            for (QLineEdit* box : {form->Text1, form->Text2, form->Text3, form->Text4,
                                   form->Text5, form->Text6})
                QVERIFY(box->text().isEmpty());
            QVERIFY(allHidden(pointerLines()));
            QVERIFY(form->Line10->isHidden());
            QVERIFY(allMapsBlank());
        };
        probe(); // before any load
        // The click at -37 in the probe would select plane 8 with a result loaded; plane 1 shows
        // it was ignored.
        QCOMPARE(form->axialPlane(), 1);
        load("first.orv2");
        form->Command1_Click();
        probe(); // after "Reset"
        QCOMPARE(form->axialPlane(), 1);
    }

    void planeSelectionOnTheSagittalMap()
    {
        load("first.orv2");
        // A move on the sagittal map writes the pointed x into Text6.
        form->Picture6_MouseMove(35, 40);
        QCOMPARE(form->Text6->text(), QString("35"));
        // The right button selects too. Planes are 5 units wide: here x -37 gives plane 8, "35 -
        // 40"; elsewhere the expected planes are 0 to 1, 7 to 2, 12 to 3 and 200 to 40.
        form->Picture6_MouseDown(Qt::RightButton, -37, 90);
        QCOMPARE(form->axialPlane(), 8);
        QCOMPARE(form->Text4->text(), QString("35 - 40"));
        QVERIFY(!form->Line10->isHidden());
        QCOMPARE(lineX(form->Picture6, form->Line10), -37.0);
        QCOMPARE(pixelAt(form->Picture1, 37, 12), colourOf(form->resultDose()(1, 37, 8, 12)));
        // Mirrored on the axial map: (-5, 3) shows cell x 5, z 3 of plane 8.
        QCOMPARE(pixelAt(form->Picture3, -5, 3), colourOf(form->resultDose()(0, 5, 8, 3)));
        QVERIFY(!isBlank(form->Picture5->image()));

        form->Picture6_MouseMove(205, 0);
        QCOMPARE(form->Text6->text(), QString("8"));

        // In the margins: the axial maps and the profile are blanked, nothing else changes.
        const QImage sagittal = form->Picture6->image();
        // x 203 is beyond the 200 of this file's planes, so the click falls in the margin.
        form->Picture6_MouseDown(Qt::LeftButton, 203, 0);
        for (PictureSurface* p : {form->Picture1, form->Picture2, form->Picture3, form->Picture5})
            QVERIFY(isBlank(p->image()));
        QCOMPARE(form->Picture6->image(), sagittal);
        QCOMPARE(form->axialPlane(), 8);
        QCOMPARE(form->Text4->text(), QString("35 - 40"));
        QCOMPARE(lineX(form->Picture6, form->Line10), -37.0);

        // A click at 0 selects plane 1 and places the plane line at x 1, not 0.
        form->Picture6_MouseDown(Qt::LeftButton, 0, 0);
        QCOMPARE(form->axialPlane(), 1);
        QCOMPARE(form->Text4->text(), QString("0 - 5"));
        QCOMPARE(lineX(form->Picture6, form->Line10), 1.0);
        QVERIFY(!isBlank(form->Picture1->image()));
        form->Picture6_MouseDown(Qt::LeftButton, 200, 0);
        QCOMPARE(form->axialPlane(), 40);
        QCOMPARE(form->Text4->text(), QString("195 - 200"));
    }

    void readOutsOnTheAxialMaps()
    {
        load("first.orv2");
        // x 12 selects plane 3, so the read-outs below come from plane 3.
        form->Picture6_MouseDown(Qt::LeftButton, 12, 0); // plane 3
        const ResultDose& dose = form->resultDose();
        form->axialMap_MouseMove(37, -12);
        QVERIFY(!allHidden(pointerLines()));
        for (LineShape* line : pointerLines())
            QVERIFY(!line->isHidden());
        QCOMPARE(lineY(form->Picture1, form->Line27), -12.0);
        QCOMPARE(lineY(form->Picture3, form->Line29), -12.0);
        QCOMPARE(lineX(form->Picture2, form->Line32), 37.0);
        QCOMPARE(lineX(form->Picture5, form->Line30), 37.0);
        QCOMPARE(form->Text5->text(), QString("37"));
        // Text7 shows the pointer's y negated: y -12 reads "12", and y 12 reads "-12" below.
        QCOMPARE(form->Text7->text(), QString("12"));
        QCOMPARE(form->Text1->text(), percentText(dose(1, 37, 3, 12)));
        QCOMPARE(form->Text2->text(), percentText(dose(2, 37, 3, 12)));
        QCOMPARE(form->Text3->text(), percentText(dose(0, 37, 3, 12)));

        form->axialMap_MouseMove(-37, 12);
        QCOMPARE(form->Text5->text(), QString("-37"));
        QCOMPARE(form->Text7->text(), QString("-12"));
        // The doses come from the mirrored cell, so (-37, 12) reads the same cell as (37, -12).
        QCOMPARE(form->Text1->text(), percentText(dose(1, 37, 3, 12)));

        form->axialMap_MouseMove(0, 0);
        QCOMPARE(form->Text5->text(), QString("0"));
        QCOMPARE(form->Text7->text(), QString("0"));
        // The centre (0, 0) reads cell x 1, z 1.
        QCOMPARE(form->Text3->text(), percentText(dose(0, 1, 3, 1)));

        // Through the picture's own pointer events, in its user units.
        const QPointF at = form->Picture2->toPixel(-50, 20);
        // The point from toPixel is shifted two pixels into widget coordinates, so the real move
        // event must be mapped back to the same user point.
        QTest::mouseMove(form->Picture2, (at + QPointF(2, 2)).toPoint());
        QCOMPARE(form->Text5->text(), QString("-50"));
        QCOMPARE(form->Text7->text(), QString("-20"));
    }

    void readOutsOutsideThePhantom()
    {
        // second.orv2 is 20 by 10, so the phantom's edge lies nearer the centre than in
        // first.orv2.
        load("second.orv2"); // a = 20, b = 10
        form->axialMap_MouseMove(10, 10);
        QVERIFY(!form->Text1->text().isEmpty());
        // Outside the phantom, all pointer lines hide and the position and dose boxes are emptied
        // rather than left stale.
        form->axialMap_MouseMove(160, 0);
        QVERIFY(allHidden(pointerLines()));
        for (QLineEdit* box : {form->Text5, form->Text7, form->Text1, form->Text2, form->Text3})
            QVERIFY(box->text().isEmpty());
    }

    void readOutsOnTheProfile()
    {
        load("first.orv2");
        const ResultDose& dose = form->resultDose();
        // This axial move sets the horizontal lines at y 30 before the profile move.
        form->axialMap_MouseMove(10, 30);
        // On the profile, the dose is read on the centre row (z cell 1) whatever the pointer's y,
        // so Text7 reads "0" and the y of 150 is ignored.
        form->Picture5_MouseMove(-45, 150);
        QCOMPARE(form->Text5->text(), QString("45"));
        QCOMPARE(form->Text7->text(), QString("0"));
        QCOMPARE(form->Text1->text(), percentText(dose(1, 45, 1, 1)));
        QCOMPARE(form->Text3->text(), percentText(dose(0, 45, 1, 1)));
        for (LineShape* line : {form->Line30, form->Line31, form->Line32, form->Line33})
            QVERIFY(!line->isHidden());
        QCOMPARE(lineX(form->Picture1, form->Line31), -45.0);
        QCOMPARE(lineX(form->Picture5, form->Line30), -45.0);
        QCOMPARE(lineY(form->Picture1, form->Line27), 30.0); // the horizontal lines stay

        // Beyond the profile's half width, only the vertical lines hide; the boxes keep the last
        // values read.
        form->Picture5_MouseMove(-201, 0); // beyond w = 200
        for (LineShape* line : {form->Line30, form->Line31, form->Line32, form->Line33})
            QVERIFY(line->isHidden());
        QVERIFY(!form->Line27->isHidden());
        QCOMPARE(form->Text5->text(), QString("45"));
        QCOMPARE(form->Text1->text(), percentText(dose(1, 45, 1, 1)));
    }

    void anotherFileWhileLoadedChangesOnlyTheSizes()
    {
        load("first.orv2");
        const QImage maps = form->Picture1->image();
        // Choosing another file while a result is loaded reads only the header: the maps and doses
        // stay those of first.orv2.
        QVERIFY(form->chooseFile("second.orv2"));
        QCOMPARE(form->Picture1->image(), maps);
        QCOMPARE(form->resultDose()(1, 37, 1, 12), cellValue(1, 37, 1, 12));
        QCOMPARE(form->resultLoaded(), 1);
        QCOMPARE(form->phantomB(), 10.0);
        // The pointer bounds follow the new header at once: 60 mm is now outside.
        form->axialMap_MouseMove(0, 60);
        QVERIFY(allHidden(pointerLines()));
        QVERIFY(form->Text5->text().isEmpty());
        // And so does a redraw for a newly chosen plane.
        form->Picture6_MouseDown(Qt::LeftButton, 7, 0);
        QCOMPARE(form->axialPlane(), 2);
        QCOMPARE(form->profileHalfWidth(), 150.0);
    }

    void reentryFromTheStartWindow()
    {
        load("first.orv2");
        form->Picture6_MouseDown(Qt::LeftButton, -37, 0);
        form->axialMap_MouseMove(37, -12);
        // This button hides the form and shows the start window again.
        form->Command6_Click();
        QVERIFY(form->isHidden());
        QVERIFY(!start->isHidden());
        // A new result file made while the form is hidden must be listed on re-entry, seven files
        // in all.
        work->write("later.orv2", header());
        form->resetResults();
        form->showFromStart();
        QVERIFY(!form->isHidden());
        QCOMPARE(form->File1->count(), 7);
        QVERIFY(allMapsBlank());
        QVERIFY(isCleared(form->Picture4));
        for (QLineEdit* box : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5,
                               form->Text6, form->Text7})
            QVERIFY(box->text().isEmpty());
        for (QLabel* label : {form->Label32, form->Label33, form->Label35, form->Label36})
            QVERIFY(label->isHidden());
        QVERIFY(!form->Command14->isEnabled());
        // Still loaded: the read-outs and the plane selection work on the cleared surfaces.
        QCOMPARE(form->resultLoaded(), 1);
        // Re-entry clears the surfaces but, unlike the close box, keeps the loaded result and
        // plane 8, so read-outs still use plane 8.
        QCOMPARE(form->axialPlane(), 8);
        form->axialMap_MouseMove(37, -12);
        QCOMPARE(form->Text1->text(), percentText(form->resultDose()(1, 37, 8, 12)));
        form->Picture6_MouseMove(12, 0);
        QCOMPARE(form->Text6->text(), QString("12"));
        // Removed so that later slots see only the files written in initTestCase.
        QFile::remove("later.orv2");
    }

    void closeBoxReturnsAndReloads()
    {
        load("first.orv2");
        form->Picture6_MouseDown(Qt::LeftButton, -37, 0);
        // Closing by the close box has to be accepted and, like the return button, show the start
        // window.
        QVERIFY(form->close());
        QVERIFY(form->isHidden());
        QVERIFY(!start->isHidden());
        form->resetResults();
        form->showFromStart();
        // After the close box the result is no longer loaded, so the pointer read-outs stay empty.
        QCOMPARE(form->resultLoaded(), 0);
        QVERIFY(form->Line10->isHidden());
        QCOMPARE(lineX(form->Picture6, form->Line10), 0.0);
        QVERIFY(!isBlank(form->Picture7->image()));
        form->axialMap_MouseMove(37, -12);
        QVERIFY(form->Text5->text().isEmpty());
    }

    void windowFitsTheScreen()
    {
        // The standard size where the screen holds it; on a 1366 x 768 screen the window fits
        // and its content scrolls to every part.
        const QSize available = form->screen()->availableGeometry().size();
        auto* scroller = form->findChild<QScrollArea*>();
        QVERIFY(scroller);
        if (available.width() >= 1467 + 16 && available.height() >= 771 + 40) {
            QCOMPARE(form->size(), QSize(1467, 771));
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
            QVERIFY(!scroller->verticalScrollBar()->isVisible());
            return;
        }
        QVERIFY(form->width() <= available.width() && form->height() <= available.height());
        // After scrolling, over 400 pixels of Picture3 must be visible and some of the file list,
        // while Picture1 keeps its full size instead of being shrunk.
        scroller->ensureWidgetVisible(form->Picture3);
        QVERIFY(form->Picture3->visibleRegion().boundingRect().width() > 400);
        scroller->ensureWidgetVisible(form->File1);
        QVERIFY(!form->File1->visibleRegion().isEmpty());
        QCOMPARE(form->Picture1->size(), QSize(409, 361)); // the content keeps its scale
    }

    void doseBoxesFollowANewPlaneAtOnce()
    {
        load("first.orv2");
        const ResultDose& dose = form->resultDose();
        form->axialMap_MouseMove(37, -12);
        QCOMPARE(form->Text1->text(), percentText(dose(1, 37, 1, 12)));
        // Changing the plane re-reads the boxes at the last pointer position, here plane 8.
        form->Picture6_MouseDown(Qt::LeftButton, -37, 0); // plane 8, the pointer not moved
        QCOMPARE(form->Text1->text(), percentText(dose(1, 37, 8, 12)));
        QCOMPARE(form->Text2->text(), percentText(dose(2, 37, 8, 12)));
        QCOMPARE(form->Text3->text(), percentText(dose(0, 37, 8, 12)));
        form->Picture5_MouseMove(-45, 0);
        // After a profile move the refresh uses the profile's cell: x 45, centre row, plane 3.
        form->Picture6_MouseDown(Qt::LeftButton, 12, 0); // plane 3
        QCOMPARE(form->Text3->text(), percentText(dose(0, 45, 3, 1)));
        // After "Reset" nothing is refreshed into the emptied boxes.
        form->Command1_Click();
        load("first.orv2");
        QVERIFY(form->Text1->text().isEmpty());
    }

    void resultTooLargeToScaleIsRefusedAtLoad()
    {
        std::string text = resultText({200, "\r\n"}, header(20, 20));
        // Both strings are nine characters, so the columns stay aligned; 100 × 1E+307 is 1E+309,
        // beyond the largest double (about 1.8E+308).
        text.replace(text.find(" .125E+00"), 9, "  1.E+307"); // where 100 x dose overflows
        work->write("huge.orv2", text);
        // The list is refreshed so the file just written can be chosen.
        form->File1->refresh();
        QVERIFY(form->chooseFile("huge.orv2"));
        form->Command14_Click();
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].text.contains("huge.orv2"));
        QVERIFY(recorder->messages[0].text.contains("大きすぎます"));
        QCOMPARE(form->resultLoaded(), 0);
        // With the load refused, this move must do nothing, no overflow included.
        form->axialMap_MouseMove(1, 1); // nothing loaded: nothing to overflow
        QFile::remove("huge.orv2");
    }

    void doseInMilligrayWhenTheAirKermaIsGiven()
    {
        load("first.orv2");
        const ResultDose& dose = form->resultDose();
        // editingFinished is invoked directly because setText does not emit it; the value then
        // switches the unit to mGy.
        form->AirKerma->setText("20");
        QMetaObject::invokeMethod(form->AirKerma, "editingFinished");
        QVERIFY(form->doseUnit().isMilligray());
        form->axialMap_MouseMove(37, -12);
        // In mGy the box shows the fraction times the air kerma with two decimals: 20 × dose.
        QCOMPARE(form->Text1->text(), QString::asprintf("%.2f", 20 * dose(1, 37, 1, 12)));
        QCOMPARE(form->findChild<QLabel*>("Label28")->text(), QString("mGy"));
        QCOMPARE(form->Label20->text(), QString("mGy"));
        // The scale labels become the air kerma times tick / 10: tick 10 reads 20, tick 5 reads
        // 10.
        QCOMPARE(form->ScaleLabels[10]->text(), QString("20"));
        QCOMPARE(form->ScaleLabels[5]->text(), QString("10"));
        // Remembered for the next window of the program.
        Form2 next(start.get());
        // A new form reads the stored air kerma back, so the value went through QSettings in the
        // scratch directory.
        next.restoreSettings();
        QCOMPARE(next.AirKerma->text(), QString("20"));
        QVERIFY(next.doseUnit().isMilligray());
        // Emptied: percent again, everywhere.
        form->AirKerma->clear();
        QMetaObject::invokeMethod(form->AirKerma, "editingFinished");
        QCOMPARE(form->Text1->text(), percentText(dose(1, 37, 1, 12)));
        QCOMPARE(form->Label20->text(), QString("%"));
        QCOMPARE(form->ScaleLabels[10]->text(), QString("100"));
        // A value that is no air kerma is refused with a message.
        form->AirKerma->setText("-3");
        QMetaObject::invokeMethod(form->AirKerma, "editingFinished");
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(form->AirKerma->text().isEmpty());
        // The stored settings are cleared so later slots start in percent.
        QSettings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22")).clear();
    }

    void colourScaleTopAutomaticOrTyped()
    {
        // Default: 0 - 100 % with its labels.
        for (int tick = 0; tick <= 10; ++tick)
            QCOMPARE(form->ScaleLabels[tick]->text(), QString::number(10 * tick));
        load("first.orv2");
        const ResultDose& dose = form->resultDose();
        form->ScaleAuto->click();
        // The automatic top is computed here from the same dose, plane 1 and phantom sizes as the
        // form's, then the colours and the top label are checked against it.
        const double automatic = *automaticScaleTop(dose, 1, 20, 20);
        QCOMPARE(form->doseScaleTop(), automatic);
        QCOMPARE(pixelAt(form->Picture3, 37, 12), colourOf(dose(0, 37, 1, 12) / automatic));
        QCOMPARE(form->ScaleLabels[10]->text(),
                 QString::fromStdString(scaleLabelText(100 * automatic)));
        // Typed: 50 % is the top.
        form->ScaleTop->setText("50");
        QMetaObject::invokeMethod(form->ScaleTop, "editingFinished");
        // A typed 50 is taken as percent, 0.5 as a fraction, so every colour maps dose / 0.5, that
        // is twice the dose, and the labels run 0 to 50 by 5.
        QCOMPARE(form->doseScaleTop(), 0.5);
        QCOMPARE(pixelAt(form->Picture1, 37, 12), colourOf(2 * dose(1, 37, 1, 12)));
        QCOMPARE(pixelAt(form->Picture6, 37, 12), colourOf(2 * dose(0, 1, 8, 12)));
        QCOMPARE(form->ScaleLabels[10]->text(), QString("50"));
        QCOMPARE(form->ScaleLabels[1]->text(), QString("5"));
        // Emptied: the default scale again.
        form->ScaleTop->clear();
        QMetaObject::invokeMethod(form->ScaleTop, "editingFinished");
        // Emptying the box returns the top to 1.0, the 0 - 100 % scale.
        QCOMPARE(form->doseScaleTop(), 1.0);
        QCOMPARE(pixelAt(form->Picture1, 37, 12), colourOf(dose(1, 37, 1, 12)));
    }

    void regionOfInterestOnTheAxialAndSagittalMaps()
    {
        load("second.orv2"); // a = 20, b = 10
        const ResultDose& dose = form->resultDose();
        // A drag on the scattered map, through the picture's own events.
        const auto at = [](PictureSurface* p, double x, double y) {
            return (p->toPixel(x, y) + QPointF(p->borderPixels() + 0.5, p->borderPixels() + 0.5)).toPoint();
        };
        QTest::mousePress(form->Picture2, Qt::LeftButton, {}, at(form->Picture2, 10, -30));
        QTest::mouseMove(form->Picture2, at(form->Picture2, 60, 20));
        QTest::mouseRelease(form->Picture2, Qt::LeftButton, {}, at(form->Picture2, 60, 20));
        QVERIFY(form->RoiText->isVisible());
        // The dragged rectangle is mapped back from the pixels actually hit, so the expected means
        // use the same rounded corners the form received.
        const QRectF dragged(form->Picture2->toUser(at(form->Picture2, 10, -30) - QPointF(2, 2)),
                             form->Picture2->toUser(at(form->Picture2, 60, 20) - QPointF(2, 2)));
        // nullptr means no standard errors; the check of "±" below relies on that. The region's
        // means are kept in the order primary, scattered, total: mean[2] is the total, mean[0] the
        // primary.
        const RegionMeans expected = axialRegionMeans(
            dose, nullptr, 1, 20, 10,
            {dragged.left(), dragged.top(), dragged.right(), dragged.bottom()});
        // Makes sure the drag covers many cells, not a degenerate strip.
        QVERIFY(expected.cells > 2000);
        QVERIFY2(form->RoiText->text().contains(QString("ROI  %1 cells").arg(expected.cells)),
                 qPrintable(form->RoiText->text()));
        QVERIFY(form->RoiText->text().contains(
            "Total  " + QString::fromStdString(DoseUnit::percent().text(expected.mean[2])) + " %"));
        QVERIFY(!form->RoiText->text().contains("±")); // no sidecar
        // The region is drawn on all three axial maps, whichever one it was dragged on.
        for (const char* name : {"Picture1", "Picture2", "Picture3"})
            QVERIFY(form->findChild<PictureSurface*>(name)->findChild<RegionShape*>()->isVisible());

        // The means follow a new plane, picked by a click on the sagittal map.
        QTest::mouseClick(form->Picture6, Qt::LeftButton, {}, at(form->Picture6, 37, 0));
        QCOMPARE(form->axialPlane(), 8);
        QVERIFY(form->RoiText->isVisible());
        const RegionMeans plane8 = axialRegionMeans(
            dose, nullptr, 8, 20, 10, {dragged.left(), dragged.top(), dragged.right(), dragged.bottom()});
        QVERIFY(form->RoiText->text().contains(
            "Primary  " + QString::fromStdString(DoseUnit::percent().text(plane8.mean[0]))));
        // A click without a drag removes it.
        form->regionPress(form->Picture1, 5, 5);
        form->regionRelease(form->Picture1, 5.5, 5);
        QVERIFY(form->RoiText->isHidden());

        // On the sagittal map: planes by rows.
        form->regionPress(form->Picture6, -20, -30);
        form->regionMove(form->Picture6, 20, 30);
        form->regionRelease(form->Picture6, 20, 30);
        const RegionMeans sagittal = sagittalRegionMeans(dose, nullptr, 10, {-20, -30, 20, 30});
        QVERIFY(form->RoiText->text().contains(QString("ROI  %1 cells").arg(sagittal.cells)));
        // "Reset" removes it.
        form->Command1_Click();
        QVERIFY(form->RoiText->isHidden());
    }

    void runsAppearWithoutLeavingTheWindow()
    {
        const int listed = form->File1->count();
        QVERIFY(form->chooseFile("second.orv2"));
        work->write("finished.orv2", header());
        // QTRY_COMPARE retries until its timeout, so the list must pick up the new file without a
        // refresh call; the chosen file stays selected.
        QTRY_COMPARE(form->File1->count(), listed + 1);
        QCOMPARE(form->File1->fileName(), QString("second.orv2")); // the choice stays
        QFile::remove("finished.orv2");
        QTRY_COMPARE(form->File1->count(), listed);
    }

    void helpOpensTheGuidesPageOrTheReadme()
    {
        // The build puts the README where an installed copy has it.
        const QString guide = helpFilePath(QCoreApplication::applicationDirPath(), resultsWindowHelpPage);
        QVERIFY2(guide.endsWith("share/orvell/README.md") || guide.endsWith("docs/results-window.md"),
                 qPrintable(guide));
        form->activateWindow();
        // F1 reaches the form only when it is the active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F1);
        QTextBrowser* viewer = helpViewer();
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(viewer->toPlainText().contains("Orvell"));
        viewer->hide();
        form->HelpButton->click();
        QVERIFY(viewer->isVisible());
        viewer->hide();
        QVERIFY(recorder->messages.empty());
    }

    void uncertaintySidecarShowsSigma()
    {
        // Choosing the file reads its sidecar with the header; load then chooses it again and
        // loads both.
        QVERIFY(form->chooseFile("withsigma.orv2"));
        load("withsigma.orv2");
        QVERIFY(form->uncertainty().has_value());
        QVERIFY(form->SigmaMap->isEnabled());
        const ResultDose& dose = form->resultDose();
        form->axialMap_MouseMove(37, -12);
        // The sigma is written after the percent: 0.125 as a fraction is "±12.5" for primary,
        // 0.375 is "±37.5" for total.
        QCOMPARE(form->Text1->text(), percentText(dose(1, 37, 1, 12)) + " ±12.5");
        QCOMPARE(form->Text3->text(), percentText(dose(0, 37, 1, 12)) + " ±37.5");
        // Narrowed to fit the box instead of being cut.
        for (QLineEdit* box : {form->Text1, form->Text2, form->Text3})
            QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= box->width() - 8);
        // The relative-uncertainty map in place of the total map, with its own scale.
        form->SigmaMap->click();
        // The top of the σ/D scale is computed from the standard errors of plane 1; the total map
        // then shows 0.375 / dose / top, while the primary map keeps its dose colours.
        const double top = *automaticUncertaintyTop(dose, form->uncertainty()->standardError, 1, 20, 20);
        QCOMPARE(pixelAt(form->Picture3, 37, 12), colourOf(0.375 / dose(0, 37, 1, 12) / top));
        QCOMPARE(pixelAt(form->Picture1, 37, 12), colourOf(dose(1, 37, 1, 12)));
        QCOMPARE(form->Label20->text(), QString("σ/D %"));
        // A second click returns the total map to dose and the label to "%".
        form->SigmaMap->click();
        QCOMPARE(pixelAt(form->Picture3, 37, 12), colourOf(dose(0, 37, 1, 12)));
        QCOMPARE(form->Label20->text(), QString("%"));
        // A region's standard error of the mean: the mean of the cells' errors.
        form->regionPress(form->Picture3, 10, 10);
        form->regionRelease(form->Picture3, 40, 40);
        QVERIFY2(form->RoiText->text().contains("Total  ") && form->RoiText->text().contains("±37.5 %"),
                 qPrintable(form->RoiText->text()));
        QVERIFY(recorder->messages.empty());
    }

    void staleOrMalformedSidecarsAreIgnored()
    {
        // The mismatch in the checksum line means no uncertainty is kept and the σ/D map stays
        // disabled.
        load("stale.orv2");
        QVERIFY(!form->uncertainty().has_value());
        QVERIFY(!form->SigmaMap->isEnabled());
        form->axialMap_MouseMove(37, -12);
        QVERIFY(!form->Text1->text().contains("±"));
        QVERIFY(recorder->messages.empty()); // said quietly, in the header display
        // A malformed one: the result loads, and a message names the sidecar and the line.
        work->write("broken.orv2", resultText({200, "\r\n"}, header(20, 20)));
        work->write("broken.orv2.sigma", "Orvell uncertainty 1\r\nresult crc32 0\r\ndata\r\n");
        form->File1->refresh();
        // The load helper asserts the result still loads; only the sidecar is dropped.
        load("broken.orv2");
        QCOMPARE(recorder->messages.size(), std::size_t(1));
        QVERIFY(recorder->messages[0].detail.contains("broken.orv2.sigma"));
        QVERIFY(recorder->messages[0].detail.contains("2 行目"));
        QVERIFY(!form->uncertainty().has_value());
        QFile::remove("broken.orv2");
        QFile::remove("broken.orv2.sigma");
    }

    void queuedClicksRunInsideOk()
    {
        QVERIFY(form->chooseFile("first.orv2"));
        // A marker value that only "Reset" would empty, to show the queued click ran.
        form->Text1->setText("earlier");
        // A "Reset" clicked while the file is read is handled in the middle of "OK", which
        // then goes on to draw and finish the load.
        QMetaObject::invokeMethod(form.get(), &Form2::Command1_Click, Qt::QueuedConnection);
        // The queued "Reset" can run only when events are processed; finding Text1 empty at the
        // check means "OK" processed events while reading.
        form->Command14_Click();
        QVERIFY(form->Text1->text().isEmpty());
        QCOMPARE(form->resultLoaded(), 1);
        QVERIFY(!isBlank(form->Picture1->image()));
        QVERIFY(!form->Command14->isEnabled());
    }
};

// Creates the application and runs the private slots in declaration order, each between init and
// cleanup; the moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestForm2)
#include "test_form2.moc"
