#pragma once
// Form2, the results window: lists the result files of the working directory, shows the
// header of the chosen one, loads and draws its dose maps, lets a click on the sagittal map
// choose the axial plane and shows the doses under the pointer.

#include "dose_profiles.h"
#include "dose_region.h"
#include "dose_unit.h"
#include "pointer_readout.h"
#include "result_dose.h"
#include "result_uncertainty.h"

#include <QFileSystemWatcher>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class FileList;
class LineShape;
class MapDecoration;
class PictureSurface;
class RegionShape;
class QLabel;
class QMenu;
class QScrollArea;
class SummaryDialog;
struct ExportRequest;
class QLineEdit;
class QPushButton;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // startWindow is shown again when this window is left (it may be null in render mode).
    explicit Form2(QWidget* startWindow);
    ~Form2() override;

    // The start window's "結果検索": refresh the file list, clear the pictures and the boxes,
    // hide the hint labels, disable "OK". resultLoaded and axialPlane keep their values.
    void resetResults();
    // Shows the window from the start window, with the clearing above. A window that was
    // closed by its frame goes through its load first (resultLoaded = 0).
    void showFromStart();

    // Chooses a listed file as a click in File1 does (false when it is not listed).
    bool chooseFile(const QString& name);

    // Takes the remembered air kerma (mGy) into its box; the program's window does, a window
    // made for rendering or for a test does not.
    void restoreSettings();

    int resultLoaded() const { return resultLoaded_; }
    int axialPlane() const { return axialPlane_; }
    double phantomA() const { return phantomA_; }
    double phantomB() const { return phantomB_; }
    double profileHalfWidth() const { return profileHalfWidth_; }
    const ResultDose& resultDose() const { return resultDose_; }
    // The loaded result's standard errors, when its uncertainty sidecar was valid.
    const std::optional<ResultUncertainty>& uncertainty() const { return uncertainty_; }
    // The dose painted pure red on the maps (a fraction; 1 = 100 %, the default).
    double doseScaleTop() const { return doseTop_; }
    const DoseUnit& doseUnit() const { return unit_; }

    // What the export menu asks the user: a file name to save under (empty: cancelled) and the
    // profiles' point as "X,Y,Z" in mm (nothing: cancelled). File and input dialogs by default.
    struct ExportPrompts {
        std::function<QString(const QString& title, const QString& suggestion, const QString& filter)>
            saveFileName;
        std::function<std::optional<QString>(const QString& suggestion)> profilePoint;
    };
    void setExportPrompts(ExportPrompts prompts) { prompts_ = std::move(prompts); }

    FileList* File1;
    PictureSurface *Picture1, *Picture2, *Picture3; // primary, scattered, total axial maps
    PictureSurface* Picture4;                       // header text
    PictureSurface* Picture5;                       // lateral profile
    PictureSurface* Picture6;                       // sagittal map
    PictureSurface* Picture7;                       // colour scale
    QLineEdit* Text1; // primary dose under the pointer, % (red text)
    QLineEdit* Text2; // scattered dose under the pointer, % (blue text)
    QLineEdit* Text3; // total dose under the pointer, %
    QLineEdit* Text4; // body-axis range of the shown axial plane, mm ("35 - 40")
    QLineEdit* Text5; // pointer X, mm from the centre
    QLineEdit* Text6; // pointer distance from the central plane on the sagittal map, mm
    QLineEdit* Text7; // pointer Z, mm from the centre (counted upward)
    QPushButton* Command14; // "OK"
    QPushButton* Command1;  // "Reset"
    QPushButton* Command6;  // back to the start window
    QLabel* Label32; // "Axial 線量分布画像上で", instruction line 1, hidden until loading
    QLabel* Label33; // "マウスを動かすと", instruction line 2, hidden until loading
    QLabel* Label35; // "線量が表示されます", instruction line 3, hidden until loading
    QLabel* Label36; // "中央より … mm    クリックで Axial plane を決定" around Text6, hidden
                     // until loading
    LineShape* Line10; // blue axial-plane marker on the sagittal map (Picture6)
    LineShape* Line27; // horizontal pointer line on the primary map (Picture1)
    LineShape* Line28; // horizontal pointer line on the scattered map (Picture2)
    LineShape* Line29; // horizontal pointer line on the total map (Picture3)
    LineShape* Line30; // vertical pointer line on the profile graph (Picture5)
    LineShape* Line31; // vertical pointer line on the primary map (Picture1)
    LineShape* Line32; // vertical pointer line on the scattered map (Picture2)
    LineShape* Line33; // vertical pointer line on the total map (Picture3)

    // Additions beside the standard layout, in the free corner right of the formula panel.
    QLineEdit* AirKerma;  // measured free-in-air kerma at the rotation centre, mGy; empty: %
    QLineEdit* ScaleTop;  // top of the colour scale in the shown unit; empty: the default 100 %
    QPushButton* ScaleAuto; // top of the colour scale = 99th percentile of the shown map
    QPushButton* SigmaMap;  // checkable: the total map shows sigma / D of the total dose
    QPushButton* HelpButton; // "?": the user guide's page for this window (also F1)
    QLabel* RoiText;         // means over the dragged region, over the map it was dragged on
    QPushButton* ExportButton; // "Export": the summary and the exports of the loaded result
    QMenu* ExportMenu;
    SummaryDialog* Summary;    // the summary's own small window
    std::array<QLabel*, 11> ScaleLabels; // the colour scale's labels, bottom (0) to top
    QLabel* Label20;                     // the colour scale's unit, "%" by default

public slots:
    void File1_Click();
    void Command14_Click();
    void Command1_Click();
    void Command6_Click();
    void Picture6_MouseMove(double x, double y);
    void Picture6_MouseDown(Qt::MouseButton button, double x, double y);
    // Picture1, Picture2 and Picture3 share one handler.
    void axialMap_MouseMove(double x, double y);
    void Picture5_MouseMove(double x, double y);
    // Regions of interest: a drag on an axial map (or on the sagittal map) marks one; a click
    // without a drag on an axial map removes it.
    void regionPress(PictureSurface* map, double x, double y);
    void regionMove(PictureSurface* map, double x, double y);
    void regionRelease(PictureSurface* map, double x, double y);
    void AirKerma_Change();
    void ScaleTop_Change();
    void ScaleAuto_Click();
    void SigmaMap_Toggle(bool on);
    // The export menu's entries.
    void showSummary();
    void exportSummary();
    void exportProfiles();
    void exportVolume();
    void exportRtDose();
    void exportPicture();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What one clearing of the window keeps; the three uses are told in form2.cpp.
    struct Clearing {
        bool keepPointerZ; // Text7 keeps its text
        bool hideHints;    // the instruction and plane-selection labels are hidden
        bool unload;       // marker and pointer lines hidden, marker at 0, resultLoaded = 0
        static const Clearing windowLoad, fromStart, reset;
    };
    void clearWindow(const Clearing& clearing);

    void buildLayout();
    void buildAdditions();
    void windowLoad();
    void fitToScreen();
    void hidePointerLines();
    void printHeader(const ResultHeader& header, const SidecarStatus& sidecar);
    DoseDisplay doseDisplay() const;
    void showDoses(const DoseTexts& texts);
    // The dose boxes again for the last pointer position (after a new plane or a new load,
    // so they never show the earlier plane's values).
    void refreshReadouts();
    // The scale's top for the shown plane, the labels, and the maps drawn anew.
    void updateScaleTop();
    void updateScaleLabels();
    void redrawAll();
    void drawMapsOfPlane();
    void updateRegion();
    void clearRegion();
    void buildExport();
    // The loaded result's name with `suffix` in the working directory, as a suggestion.
    QString exportSuggestion(const QString& suffix) const;
    QString askSaveFileName(const QString& title, const QString& suffix, const QString& filter);
    // Writes the request's files; a failure is reported in a message naming the file.
    bool writeExport(const ExportRequest& request);

    enum class ScaleMode { standard, automatic, typed };
    enum class PointerOn { nothing, axialMap, profile };
    enum class RegionOn { nothing, axialMaps, sagittalMap };

    QWidget* startWindow_;
    ResultDose resultDose_;
    int resultLoaded_ = 0;
    int axialPlane_ = 1;
    double phantomA_ = 0;
    double phantomB_ = 0;
    double profileHalfWidth_ = 0;
    bool unloaded_ = false; // closed by its frame: the next opening loads the window again
    bool centred_ = false;

    QFont boxFont_;         // the dose boxes' own font, narrowed per text to fit
    QWidget* content_;      // the standard client area and the additions
    QScrollArea* scroller_; // scrolls the content on a screen smaller than the window
    MapDecoration* totalTitle_;
    std::array<RegionShape*, 3> axialRegions_;
    RegionShape* sagittalRegion_;
    QFileSystemWatcher watcher_; // the working directory: a finished run's result appears
    DoseUnit unit_ = DoseUnit::percent();
    std::optional<ResultUncertainty> uncertainty_;
    ScaleMode doseScale_ = ScaleMode::standard;
    double doseTop_ = 1.0;
    ScaleMode sigmaScale_ = ScaleMode::automatic;
    double sigmaTop_ = 0.1;
    PointerOn pointerOn_ = PointerOn::nothing;
    float pointerX_ = 0, pointerY_ = 0;
    RegionOn regionOn_ = RegionOn::nothing;
    MapRectangle region_;
    PictureSurface* dragMap_ = nullptr; // the map a drag started on, while the button is down
    double dragX_ = 0, dragY_ = 0;
    // The loaded result's file and phantom (phantomA_, phantomB_ follow a later file click).
    QString loadedName_;
    double loadedA_ = 0, loadedB_ = 0;
    ExportPrompts prompts_;
};
