/*
 * Builds the simulation set-up window from positions in twips and drives it through a fixed order
 * of steps. Clicking a CSV file in File1 reads only that file's comment and enables Command1.
 * Command1 reads the whole spectrum into spectrum_, draws both graphs, proposes the result name
 * and enables Command3. Command3 collects the text boxes into SetupInputs and stops on a problem
 * found by setupInputProblem. Otherwise it writes joken.dat from those inputs and spectrum_, calls
 * engineStarter_ and returns to the start window. The run controls feed engineRun(), and changes
 * to them are saved only after restoreSettings turns rememberRunChoice_ on.
 */
#include "form4.h"

#include "artwork.h"
#include "conditions_writer.h"
#include "setup_checks.h"
#include "directory_list.h"
#include "drive_list.h"
#include "engine_launcher.h"
#include "file_list.h"
#include "fonts.h"
#include "form3.h"
#include "help_viewer.h"
#include "messages.h"
#include "picture_surface.h"
#include "shape_widget.h"
#include "spectrum_graphs.h"
#include "twips.h"
#include "translated_text.h"
#include "user_directory.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

namespace {

// QT_TRANSLATE_NOOP only marks the text for the Form4 context, and Command3_Click passes it
// through tr() when the message is shown. So the language installed at that moment is used, not
// the one in force at static initialisation.
const char* const inputErrorText = QT_TRANSLATE_NOOP("Form4", "*** 入力に誤りがあります ***");
// The engine's console waits for Enter before the simulation and again after the result is
// saved; a user who does not know it waits for a run that has not started.
const char* const engineWaitsText = QT_TRANSLATE_NOOP("Form4",
    "計算プログラムのコンソール画面は、計算を始める前と、結果を保存した後の 2 回、"
    "Enter キーが押されるのを待ちます。そのたびに Enter キーを押してください。");

// Makes one section's black frame. The constructor lowers all four frames once everything is
// built, so a frame never covers controls inside its bounds, whatever order they were made in.
ShapeWidget* makeSection(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* shape = new ShapeWidget(parent, Qt::black, false);
    shape->setObjectName(name);
    shape->setGeometry(twipsRect(left, top, width, height));
    return shape;
}

// The font is taken by value, so the caller's font stays unchanged and only the returned copy is
// bold.
QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// The default starter calls engineRun() only when Command3_Click invokes it, so the engine gets
// the run choice shown at that moment. setEngineStarter replaces the whole lambda.
Form4::Form4(QWidget* startWindow, std::function<Form3*()> phantomWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      startWindow_(startWindow),
      phantomWindow_(std::move(phantomWindow)),
      engineStarter_([this](QString* reason) { return launchEngine(reason, startDetached, engineRun()); })
{
    setObjectName("Form4");
    setWindowTitle(tr("Orvell 22"));
    setFixedSize(twipsToPixels(15840), twipsToPixels(9345));

    // Order matters: the builders create every widget that the connections, the lowering of the
    // frames and resetForNewCalculation below dereference.
    buildSectionOne();
    buildSectionTwo();
    buildSectionThree();
    buildSectionFour();
    const QFont gothic = roundedGothicFont(14.25);
    Command2 = makeButton(this, "Command2", tr("前画面へ戻る"), 360, 8760, 1845, 405,
                          roundedGothicFont(11.25));
    Command3 = makeButton(this, "Command3", tr("シミュレーション スタート"), 10920, 8760, 4455, 495, gothic);
    buildRunChoice();
    for (ShapeWidget* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->lower();
    // Beside the standard layout: help right of the start button (and F1).
    HelpButton = addHelp(this, QString::fromLatin1(setupWindowHelpPage), 1030, 590);

    connect(Drive1, &DriveList::driveChanged, this, &Form4::Drive1_Change);
    connect(Dir1, &DirectoryList::pathChanged, this, &Form4::Dir1_Change);
    // Dir1 reports a directory it cannot read through this signal, and the warning shows that path
    // with the platform's separators.
    connect(Dir1, &DirectoryList::unreadable, this, [this](const QString& path) {
        showMessage(this, {tr("フォルダ %1 を開けません。").arg(QDir::toNativeSeparators(path)),
                           MessageIcon::Warning});
    });
    connect(File1, &FileList::fileClicked, this, &Form4::File1_Click);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form4::Command4_Click);

    // Runs last because it fills the text boxes and points the three lists, which must all exist
    // by now.
    resetForNewCalculation();
}

void Form4::buildSectionOne()
{
    const QFont blue12 = roundedGothicFont(12);
    Shape3 = makeSection(this, "Shape3", 120, 120, 15495, 6255);
    makeLabel(this, "Label4", tr("①"), 240, 240, 300, 285, bold(roundedGothicFont(14.25)));
    makeLabel(this, "Label7", tr("Lumivane で計算された"), 720, 240, 2970, 240, blue12, labelBlue, true);
    makeLabel(this, "Label11", tr("Ｘ線スペクトル分布データ"), 720, 600, 2880, 240, blue12, labelBlue, true);
    makeLabel(this, "Label8", tr("ファイルを選択して下さい"), 720, 960, 2880, 240, blue12, labelBlue, true);

    Drive1 = new DriveList(this);
    Drive1->setObjectName("Drive1");
    Drive1->setFont(proportionalGothicFont(11.25));
    Drive1->setGeometry(twipsRect(360, 1320, 3495, 345));
    Dir1 = new DirectoryList(this);
    Dir1->setObjectName("Dir1");
    Dir1->setFont(proportionalGothicFont(9.75));
    Dir1->setGeometry(twipsRect(360, 1680, 3495, 990));
    // Only files matching *.csv are listed. Command1_Click later cuts the last four characters,
    // this extension, from the chosen name to propose the result name.
    File1 = new FileList(this, "*.csv");
    File1->setObjectName("File1");
    File1->setFont(proportionalGothicFont(11.25));
    File1->setGeometry(twipsRect(360, 2640, 3495, 2340));

    makeLabel(this, "Label10", tr("このファイルのコメント"), 840, 5040, 2640, 240, blue12, labelBlue, true);
    Text6 = makeTextBox(this, "Text6", 360, 5280, 3495, 375, proportionalGothicFont(12));
    Command1 = makeButton(this, "Command1", tr("OK,  グラフ表示"), 840, 5640, 2415, 495, roundedGothicFont(12));
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(twipsRect(3360, 5640, 480, 480));
    Picture1->setPixmap(spectrumIcon());

    makeLabel(this, "Label13", tr("Ｘ線スペクトル（方向別）"), 5760, 360, 2880, 240, blue12, labelBlue, true);
    Picture3 = new PictureSurface(this);
    Picture3->setObjectName("Picture3");
    Picture3->setGeometry(twipsRect(4080, 720, 6255, 5415));
    Picture3->setUserScale(0, 0, 6000, 2500);
    Picture3->setSurfaceFont(timesFont(14.25));
    makeLabel(this, "Label3", tr("総濾過 ＋ ボウタイフィルタ透過長"), 11040, 360, 3750, 240, blue12,
              labelBlue, true);
    Picture4 = new PictureSurface(this);
    Picture4->setObjectName("Picture4");
    Picture4->setGeometry(twipsRect(10440, 720, 4935, 5415));
    Picture4->setUserScale(-1.8, 82, 20.2, -8);
    Picture4->setSurfaceFont(timesFont(14.25));
}

void Form4::buildSectionTwo()
{
    const QFont gothic = roundedGothicFont(14.25);
    const QFont times = timesFont(14.25);
    const QFont numbers = timesFont(15.75);
    Shape1 = makeSection(this, "Shape1", 120, 6480, 5655, 2175);
    makeLabel(this, "Label20", tr("②"), 240, 6600, 300, 285, bold(gothic));
    makeLabel(this, "Label1", tr("焦点 - 回転中心間距離 ＝"), 720, 6720, 3270, 285, gothic);
    // The boxes take free text. resetForNewCalculation fills them from the SetupInputs defaults,
    // and only setupInputProblem, called in Command3_Click, judges the values.
    Text2 = makeTextBox(this, "Text2", 4080, 6600, 975, 495, numbers);
    makeLabel(this, "Label6", tr("cm"), 5160, 6720, 345, 315, times);
    makeLabel(this, "Label12", tr("回転中心における線束の大きさ"), 720, 7200, 3990, 285, gothic);
    makeLabel(this, "Label14", tr("回転方向 (10cm以上)＝"), 840, 7680, 3150, 285, gothic);
    Text3 = makeTextBox(this, "Text3", 4080, 7560, 975, 495, numbers);
    makeLabel(this, "Label5", tr("cm"), 5160, 7680, 345, 315, times);
    makeLabel(this, "Label9", tr("体軸方向 (1cm以上)＝"), 960, 8160, 2940, 285, gothic);
    Text4 = makeTextBox(this, "Text4", 4080, 8040, 975, 495, numbers);
    makeLabel(this, "Label15", tr("cm"), 5160, 8160, 345, 315, times);
}

void Form4::buildSectionThree()
{
    const QFont gothic = roundedGothicFont(14.25);
    const QFont times = timesFont(14.25);
    const QFont numbers = timesFont(15.75);
    Shape2 = makeSection(this, "Shape2", 6000, 6480, 4455, 2535);
    makeLabel(this, "Label21", tr("③"), 6120, 6600, 300, 285, bold(gothic));
    makeLabel(this, "Label2", tr("被写体ファントム"), 6600, 6600, 2280, 285, gothic);
    Command4 = makeButton(this, "Command4", tr("参 照"), 9120, 6600, 975, 375, roundedGothicFont(12));
    makeLabel(this, "Label16", tr("レーストラック形断面軟部組織"), 6240, 7080, 3990, 285, gothic);
    makeLabel(this, "Label17", tr("長さ (length) ＝            一定"), 6240, 7560, 3795, 285, gothic);
    makeLabel(this, "Label26", tr("40 cm"), 8520, 7560, 780, 345, timesFont(15.75));
    makeLabel(this, "Label18", tr("a ="), 6240, 8160, 420, 285, gothic);
    Text1 = makeTextBox(this, "Text1", 6720, 8040, 855, 495, numbers);
    makeLabel(this, "Label19", tr("cm"), 7680, 8160, 345, 315, times);
    makeLabel(this, "Label29", tr("max : 20"), 6600, 8520, 945, 315, times);
    makeLabel(this, "Label25", tr("b ="), 8400, 8160, 435, 285, gothic);
    Text8 = makeTextBox(this, "Text8", 8880, 8040, 855, 495, numbers);
    makeLabel(this, "Label28", tr("cm"), 9840, 8160, 345, 315, times);
    makeLabel(this, "Label30", tr("max : 20"), 8760, 8520, 945, 315, times);
}

void Form4::buildSectionFour()
{
    const QFont gothic = roundedGothicFont(14.25);
    Shape4 = makeSection(this, "Shape4", 10680, 6480, 4935, 2175);
    makeLabel(this, "Label22", tr("④"), 10800, 6600, 300, 285, bold(gothic));
    makeLabel(this, "Label23", tr("モンテカルロシミュレーション"), 11280, 6600, 3990, 285, gothic);
    makeLabel(this, "Label24", tr("ヒストリー数 ＝"), 10800, 7200, 2085, 285, gothic);
    Text5 = makeTextBox(this, "Text5", 12960, 7080, 2415, 495, timesFont(15.75));
    makeLabel(this, "Label27", tr("結果保存ファイル名 (拡張子なし)"), 10920, 7800, 4290, 285, gothic);
    Text7 = makeTextBox(this, "Text7", 11280, 8190, 3735, 345, monospacedGothicFont(12));
}

// The run choice stands in the free space between "前画面へ戻る" and "シミュレーション
// スタート" (pixels of the client area): the two choices left of section ③, the model and
// scoring of the parallel run below it.
void Form4::buildRunChoice()
{
    const QFont small = proportionalGothicFont(9);
    const QString explanation = tr(
        "厳密計算（既定）: 計算プログラムを従来どおりオプションなしで起動し、1 コアで規定の手順どおりに計算します。\n"
        "並列計算: orvcalc --threads N --model refined --scoring track で N コアを使います。\n"
        "  refined モデル: 管球の連続回転、正確な入射点、回転中心での空気カーマを基準とします。\n"
        "  track-length スコアリング: 光子の飛跡長から線量の期待値を集計し、統計誤差が小さくなります。\n"
        "  結果と並んで不確かさファイル（NAME.orv2.sigma）を書きます。");
    RunExact = new QRadioButton(tr("厳密（1 コア）"), this);
    RunExact->setObjectName("RunExact");
    RunParallel = new QRadioButton(tr("並列計算"), this);
    RunParallel->setObjectName("RunParallel");
    RunThreads = new QSpinBox(this);
    RunThreads->setObjectName("RunThreads");
    // The range is 1 to this machine's cores. A remembered count outside that range is clamped by
    // QSpinBox when restoreSettings sets it.
    RunThreads->setRange(1, machineCores());
    RunThreads->setValue(machineCores());
    RunThreads->setSuffix(tr(" コア"));
    RunModelText = new QLabel(tr("並列計算: refined モデル ＋ track-length スコアリング（σ ファイル付き）"), this);
    RunModelText->setObjectName("RunModelText");
    // Pixel x of the first control; each next control starts 4 px after the previous one ends.
    // With widths 60 and 70, RunExact sits at 156, RunParallel at 220 and RunThreads at 294.
    int left = 156;
    for (QWidget* control : std::initializer_list<QWidget*>{RunExact, RunParallel, RunThreads}) {
        control->setFont(small);
        control->setToolTip(explanation);
        control->adjustSize();
        // The height is fixed at 20 px while the width follows the control's size hint, so
        // translated texts of other lengths push the next control along instead of overlapping it.
        control->setGeometry(left, 580, control->sizeHint().width(), 20);
        left += control->width() + 4;
    }
    RunModelText->setFont(small);
    RunModelText->setToolTip(explanation);
    RunModelText->adjustSize();
    RunModelText->move(158, 603);
    // Radio buttons with the same parent are auto-exclusive, so RunParallel starts unchecked. This
    // is set before the connections are made, so the start state writes no settings.
    RunExact->setChecked(true);
    RunThreads->setEnabled(false);
    connect(RunParallel, &QRadioButton::toggled, this, &Form4::runChoiceChanged);
    // RunParallel's toggled fires both when it is checked and when RunExact takes over, so this
    // one connection covers a change to either mode.
    connect(RunThreads, &QSpinBox::valueChanged, this, &Form4::runChoiceChanged);
}

EngineRun Form4::engineRun() const
{
    EngineRun run;
    run.mode = RunParallel->isChecked() ? EngineRun::Mode::parallel : EngineRun::Mode::exact;
    // The thread count is read from the spin box in either mode, even while the box is disabled in
    // exact mode.
    run.threads = RunThreads->value();
    return run;
}

void Form4::restoreSettings()
{
    const EngineRun run = loadEngineRun(QSettings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22")));
    // Kept off while the controls are set, so the setValue and setChecked calls below, which fire
    // runChoiceChanged, do not write the just-loaded values back.
    rememberRunChoice_ = false;
    RunThreads->setValue(run.threads);
    (run.mode == EngineRun::Mode::parallel ? RunParallel : RunExact)->setChecked(true);
    // Set directly because no toggled signal fires when the loaded mode is exact and RunExact is
    // already checked.
    RunThreads->setEnabled(run.mode == EngineRun::Mode::parallel);
    rememberRunChoice_ = true;
}

void Form4::runChoiceChanged()
{
    // Updated before the remember check, so the spin box follows the mode even while
    // restoreSettings is loading.
    RunThreads->setEnabled(RunParallel->isChecked());
    if (!rememberRunChoice_)
        return;
    QSettings settings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22"));
    // Saves the mode and the thread count together on each change. For example, turning the spin
    // box from 8 to 4 saves 4 threads with whichever mode is checked at that moment.
    saveEngineRun(settings, engineRun());
}

void Form4::resetForNewCalculation()
{
    // The graphs are cleared while spectrum_ keeps its last data. Command3 cannot use that data
    // again until Command1 has read a file, because of the disabling below.
    Picture3->clear();
    Picture4->clear();

    // The window's defaults are the conditions' defaults, kept in one place.
    const SetupInputs defaults;
    Text1->setText(QString::fromStdString(defaults.phantomFlatLength));
    Text8->setText(QString::fromStdString(defaults.phantomThickness));
    Text2->setText(QString::fromStdString(defaults.sourceAxisDistance));
    Text3->setText(QString::fromStdString(defaults.beamSizeRotation));
    Text4->setText(QString::fromStdString(defaults.beamSizeBodyAxis));
    Text5->setText(QString::fromStdString(defaults.historyCount));
    Text6->clear();
    Text7->clear();

    // Both buttons are disabled: clicking a file enables Command1, and a successful read by
    // Command1 enables Command3.
    Command3->setEnabled(false);
    Command1->setEnabled(false);

    const QString drive = Drive1->drive();
    // Tries the drive's current directory first, and falls back to the drive itself when that
    // directory cannot be opened.
    if (!Dir1->setPath(DriveList::currentDirectoryOf(drive)))
        Dir1->setPath(drive);
    // File1 follows whatever path Dir1 ended on, and refresh rereads the listing.
    File1->setPath(Dir1->path());
    File1->refresh();
}

void Form4::Drive1_Change(const QString& drive)
{
    if (Dir1->setPath(DriveList::currentDirectoryOf(drive)))
        return;
    // The lists stay on the last directory that could be read, and so does the drive shown.
    Drive1->showDriveOf(Dir1->path());
    showMessage(this, {tr("ドライブ %1 を読み込めません。").arg(QDir::toNativeSeparators(drive)),
                       MessageIcon::Warning});
}

void Form4::Dir1_Change(const QString& path)
{
    File1->setPath(path);
    // The path is remembered only when the window follows the working directory and setCurrent
    // succeeds, so a directory that could not become current is never saved.
    if (directoryIsWorkingDirectory_ && QDir::setCurrent(path)) {
        QSettings settings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22"));
        rememberWorkingDirectory(settings, path);
    }
}

QString Form4::selectedFilePath() const
{
    // Joins File1's directory and the chosen name; for example, directory data and name w120.csv
    // give data/w120.csv.
    return QDir(File1->path()).filePath(File1->fileName());
}

void Form4::File1_Click()
{
    if (File1->fileName().isEmpty())
        return;
    // The start button waits for "OK,  グラフ表示" to read and draw this file: until then the
    // comment and record 1 would name it while the earlier file's spectrum was written.
    Command3->setEnabled(false);
    const QString path = selectedFilePath();
    try {
        spectrumComment_ = QString::fromStdString(readSpectrumComment(QFile::encodeName(path).toStdString()));
    } catch (const SpectrumFileError& error) {
        // The comment box must not show the comment of a file that was not read.
        Text6->clear();
        showMessage(this, {tr("ファイル %1 を読み込めません。\n%2")
                               .arg(QDir::toNativeSeparators(path), translated(error.message())),
                           MessageIcon::Warning});
        return;
    }
    Text6->setText(spectrumComment_);
    Text6->setCursorPosition(0);
    // Command1 becomes available only once this file's comment could be read.
    Command1->setEnabled(true);
}

void Form4::Command1_Click()
{
    const QString name = File1->fileName();
    if (name.isEmpty()) {
        showMessage(this, {tr("ファイルが選択されていません"), MessageIcon::Warning});
        return;
    }
    const QString path = selectedFilePath();
    SpectrumData data;
    try {
        // The file is read into a local first, so spectrum_ is assigned only after the whole file
        // was read.
        data = readSpectrumFile(QFile::encodeName(path).toStdString());
    } catch (const SpectrumFileError& error) {
        // Nothing changes: the data, the graphs, the result name and the start button stay.
        showMessage(this, {tr("スペクトルデータファイル %1 を読み込めません。\n%2")
                               .arg(QDir::toNativeSeparators(path), translated(error.message())),
                           MessageIcon::Warning});
        return;
    }
    spectrum_ = data;
    // The comment is taken from the full read and replaces the one File1_Click stored.
    spectrumComment_ = QString::fromStdString(spectrum_.spectrumComment);
    drawSpectrumGraph(*Picture3, spectrum_);
    drawFiltrationGraph(*Picture4, spectrum_);
    // Drops the four-character ".csv" from File1's filter, so w120.csv gives w120.
    Text7->setText(name.left(name.size() - 4));
    Command3->setEnabled(true);
}

void Form4::Command2_Click()
{
    // The window is hidden, not closed, so its entries are still there when it is shown again.
    startWindow_->show();
    hide();
}

void Form4::Command3_Click()
{
    SetupInputs inputs;
    // Only the file name goes into the inputs; the file's data travel as spectrum_, which Command1
    // read.
    inputs.spectrumFileName = File1->fileName().toStdString();
    inputs.resultName = Text7->text().toStdString();
    inputs.sourceAxisDistance = Text2->text().toStdString();
    inputs.beamSizeRotation = Text3->text().toStdString();
    inputs.beamSizeBodyAxis = Text4->text().toStdString();
    inputs.phantomFlatLength = Text1->text().toStdString();
    inputs.phantomThickness = Text8->text().toStdString();
    inputs.historyCount = Text5->text().toStdString();

    // Every refusal shows the same input-error heading, with the reason as the message's detail.
    const auto refuse = [this](const QString& reason) {
        showMessage(this, {tr(inputErrorText), MessageIcon::Warning, reason});
    };
    // A problem stops the start. A warning is only shown, and the start goes on.
    if (const auto problem = setupInputProblem(inputs)) {
        refuse(translated(*problem));
        return;
    }
    if (const auto warning = setupInputWarning(inputs))
        showMessage(this, {translated(*warning), MessageIcon::Warning});
    try {
        // joken.dat goes into the process's current directory, which matches Dir1 only when
        // setDirectoryIsWorkingDirectory(true) made the two follow each other.
        writeConditionsFile(QFile::encodeName(QDir::current().filePath("joken.dat")).toStdString(),
                            conditionsRecords(inputs, spectrum_));
    } catch (const ConditionsError& error) {
        refuse(translated(error.message()));
        return;
    }
    // Handles pending events, such as repaints after the message boxes closed, before the engine
    // starts.
    QCoreApplication::processEvents();
    QString reason;
    // The starter fills reason when it returns false, and the window stays open so the user can
    // correct it.
    if (!engineStarter_(&reason)) {
        refuse(reason);
        return;
    }
    showMessage(this, {tr("*** 計算終了までしばらくお待ちください。 ***"), MessageIcon::None,
                       tr(engineWaitsText)});
    startWindow_->show();
    hide();
}

// The factory is called on each click, and the Form3 it returns shows the phantom.
void Form4::Command4_Click() { phantomWindow_()->showPhantom(); }

void Form4::closeEvent(QCloseEvent* event)
{
    // Closing by the frame goes back to the start window, as "前画面へ戻る" does.
    event->ignore();
    Command2_Click();
}

void Form4::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred on its first show only; later shows keep the position it had when it
    // was hidden.
    if (!centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
}
