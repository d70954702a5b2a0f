#pragma once
// Form2, the results window: lists the result files of the working directory, shows the
// header of the chosen one, loads and draws its dose maps, lets a click on the sagittal map
// choose the axial plane and shows the doses under the pointer.

#include "result_dose.h"

#include <QWidget>

class FileList;
class LineShape;
class PictureSurface;
class QLabel;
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

    int resultLoaded() const { return resultLoaded_; }
    int axialPlane() const { return axialPlane_; }
    double phantomA() const { return phantomA_; }
    double phantomB() const { return phantomB_; }
    double profileHalfWidth() const { return profileHalfWidth_; }
    const ResultDose& resultDose() const { return resultDose_; }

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
    void windowLoad();
    void redrawPlane();
    void hidePointerLines();
    void printHeader(const ResultHeader& header);

    QWidget* startWindow_;
    ResultDose resultDose_;
    int resultLoaded_ = 0;
    int axialPlane_ = 1;
    double phantomA_ = 0;
    double phantomB_ = 0;
    double profileHalfWidth_ = 0;
    bool unloaded_ = false; // closed by its frame: the next opening loads the window again
    bool centred_ = false;
};
