#pragma once
// Form4, the simulation set-up window: the spectrum file browser and its graphs, the beam and
// phantom sizes, the number of histories and the result name, and the start of the engine.

#include "engine_run.h"
#include "spectrum_data.h"

#include <QWidget>

#include <functional>

class DirectoryList;
class DriveList;
class FileList;
class Form3;
class PictureSurface;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class ShapeWidget;

class Form4 : public QWidget {
    Q_OBJECT
public:
    // startWindow is shown when the user leaves; phantomWindow gives Form3 on first use.
    Form4(QWidget* startWindow, std::function<Form3*()> phantomWindow);

    // The start window's "新規計算" reset: graphs cleared, defaults, both buttons disabled,
    // the lists on the current directory of the drive shown.
    void resetForNewCalculation();

    // Starts the engine (tests replace it); returns false with the reason when it cannot.
    using EngineStarter = std::function<bool(QString* reason)>;
    void setEngineStarter(EngineStarter starter) { engineStarter_ = std::move(starter); }

    // Takes the remembered run choice into its controls and remembers every later change; the
    // program's window does, a window made for a test does not.
    void restoreSettings();
    // The run the controls choose: exact (the default) or parallel on RunThreads cores.
    EngineRun engineRun() const;

    // Started from the desktop menu: a directory opened in Dir1 also becomes the working
    // directory (where joken.dat is written, the engine runs and the results are listed) and
    // is remembered for the next start.
    void setDirectoryIsWorkingDirectory(bool follow) { directoryIsWorkingDirectory_ = follow; }

    const SpectrumData& spectrumData() const { return spectrum_; }
    const QString& spectrumComment() const { return spectrumComment_; }

    DriveList* Drive1;
    DirectoryList* Dir1;
    FileList* File1;
    QLineEdit* Text1; // phantom dimension a, cm: the straight part of the racetrack
    QLineEdit* Text8; // phantom dimension b, cm: the thickness (the ends' diameter)
    QLineEdit* Text2; // source-axis distance (focus to rotation centre), cm
    QLineEdit* Text3; // beam size at the rotation centre, rotation direction, cm
    QLineEdit* Text4; // beam size at the rotation centre, body axis, cm
    QLineEdit* Text5; // number of photon histories
    QLineEdit* Text6; // the chosen spectrum file's comment line, for information only
    QLineEdit* Text7; // result file name without the ".orv2" extension
    QPushButton* Command1; // "OK,  グラフ表示"
    QPushButton* Command2; // "前画面へ戻る"
    QPushButton* Command3; // "シミュレーション スタート"
    QPushButton* Command4; // "参 照"
    QPushButton* HelpButton; // "?": the user guide's page for this window (also F1)
    PictureSurface* Picture3; // spectra
    PictureSurface* Picture4; // filtration
    QLabel* Picture1;         // decorative icon
    ShapeWidget *Shape1, *Shape2, *Shape3, *Shape4;

    // Additions beside the standard layout, between "前画面へ戻る" and "シミュレーション スタート".
    QRadioButton* RunExact;    // the exact single-core run: the engine without options (default)
    QRadioButton* RunParallel; // the parallel run on RunThreads cores
    QSpinBox* RunThreads;      // cores of the parallel run; all of this machine's by default
    QLabel* RunModelText;      // which model and scoring the parallel run uses

public slots:
    void Drive1_Change(const QString& drive);
    void Dir1_Change(const QString& path);
    void File1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildSectionOne();
    void buildSectionTwo();
    void buildSectionThree();
    void buildSectionFour();
    void buildRunChoice();
    void runChoiceChanged();
    QString selectedFilePath() const;

    QWidget* startWindow_;
    std::function<Form3*()> phantomWindow_;
    EngineStarter engineStarter_;
    SpectrumData spectrum_;
    QString spectrumComment_;
    bool centred_ = false;
    bool rememberRunChoice_ = false;
    bool directoryIsWorkingDirectory_ = false;
};
