/*
 * The results window lists the result files of the working directory, shows the header of the file
 * clicked, and on "OK" reads the whole result. It then draws three axial dose maps (primary,
 * scattered, total), a sagittal map, a profile at Z = 0 and a colour scale. Pointer moves fill the
 * dose boxes, a click on the sagittal map picks the axial plane, and a drag draws a region whose
 * means are listed. Every handler shares resultLoaded_ as its gate, axialPlane_ as the shown
 * plane, unit_ with doseTop_ and sigmaTop_ for display and scaling, and pointerOn_ to know which
 * read-out to recompute after a change. The export menu writes files from the loaded result.
 */
#include "form2.h"

#include "axial_plane.h"
#include "decimal_text.h"
#include "dose_maps.h"
#include "dose_summary.h"
#include "export_error.h"
#include "io_error.h"
#include "result_exports.h"
#include "summary_dialog.h"
#include "file_list.h"
#include "help_viewer.h"
#include "region_shape.h"
#include "fonts.h"
#include "line_shape.h"
#include "map_decoration.h"
#include "number_format.h"
#include "messages.h"
#include "picture_surface.h"
#include "pointer_readout.h"
#include "profile_graph.h"
#include "result_header_text.h"
#include "shape_widget.h"
#include "artwork.h"
#include "twips.h"
#include "translated_text.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <QScrollArea>
#include <QSettings>

namespace {

// Background of every input box and flat button of the window.
const QColor yellow(255, 255, 192);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

// Position and size are given in twips of the standard layout and turned into a pixel rectangle by
// twipsRect.
PictureSurface* makePicture(QWidget* parent, const char* name, int left, int top, int width,
                            int height)
{
    auto* picture = new PictureSurface(parent);
    picture->setObjectName(name);
    picture->setGeometry(twipsRect(left, top, width, height));
    return picture;
}

// Every map gets the same vertical span (-178 to 179) and its own horizontal span, so pointer
// events arrive in map units rather than pixels, with a cross cursor for aiming.
PictureSurface* makeMap(QWidget* parent, const char* name, int left, int top, int width,
                        int height, double scaleLeft, double scaleRight)
{
    PictureSurface* map = makePicture(parent, name, left, top, width, height);
    map->setUserScale(scaleLeft, -178, scaleRight, 179);
    map->setCursor(Qt::CrossCursor);
    map->setSurfaceFont(timesFont(9));
    return map;
}

// Text and Base are set together, so the typed text colour and the field background change as a
// pair.
void setTextColour(QWidget* widget, QColor text, QColor base)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, base);
    widget->setPalette(palette);
}

// Text1 is made red and Text2 blue to match the primary and scattered maps; the other boxes keep
// black text.
QLineEdit* makeYellowBox(QWidget* parent, const char* name, int left, int top, int width,
                         int height, QColor text = Qt::black)
{
    QLineEdit* box = makeTextBox(parent, name, left, top, width, height, timesFont(11));
    setTextColour(box, text, yellow);
    return box;
}

// Lines start hidden and are shown only by pointer or plane handlers once a result is loaded; from
// and to default to 0.
LineShape* blueLine(PictureSurface* picture, LineShape::Orientation orientation, const char* name,
                    double from = 0, double to = 0)
{
    auto* line = new LineShape(picture, orientation, blue, from, to);
    line->setObjectName(name);
    line->hide();
    return line;
}

// Converts the name to the local file-name encoding, because the readers and writers take
// std::string paths.
std::string localName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

// A null parent makes the window top level; startWindow is kept only to be shown again on "back"
// or close.
Form2::Form2(QWidget* startWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      startWindow_(startWindow)
{
    setObjectName("Form2");
    setWindowTitle(tr("  Dose distribution"));
    // The standard layout's extent in twips; content_ is fixed at this size and the window starts
    // at it too, until fitToScreen shrinks it.
    const QSize clientArea(twipsToPixels(22005), twipsToPixels(11565));
    // The client area lives in a scroll area, which shows it whole (without scroll bars) when
    // the screen is large enough and scrolls it on a smaller one.
    content_ = new QWidget;
    content_->setObjectName("Content");
    content_->setFixedSize(clientArea);
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidget(content_);
    // Scroll bars start off; fitToScreen turns them on only where the content does not fit.
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(clientArea);
    scroller_->setGeometry(rect());
    // The order matters: buildAdditions uses the maps made by buildLayout, and windowLoad must
    // come last because clearWindow disables ExportButton and updateScaleLabels reads SigmaMap.
    buildLayout();
    buildAdditions();
    buildExport();
    windowLoad();
}

Form2::~Form2() = default;

void Form2::buildLayout()
{
    // Gothic blue text is used for instructions, serif text for labels of values.
    const QFont gothic = proportionalGothicFont(10.5);
    const QFont serif = timesFont(12);

    makeLabel(content_, "Label1", tr("ファイルを選択"), 300, 240, 2500, 285, gothic, blue);
    // Lists only files matching *.orv2; windowLoad points the list at the working directory.
    File1 = new FileList(content_, "*.orv2");
    File1->setObjectName("File1");
    File1->setGeometry(twipsRect(120, 600, 2895, 4170));
    File1->setFont(timesFont(11));
    makeLabel(content_, "Label2", tr("このファイルデータ"), 240, 4920, 2500, 285, gothic, blue);
    Picture4 = makePicture(content_, "Picture4", 120, 5280, 2895, 2655);
    Picture4->setBackColour({255, 255, 192});
    Picture4->setSurfaceFont(proportionalGothicFont(9));
    Command14 = makeButton(content_, "Command14", tr("OK"), 120, 8040, 2895, 855, timesFont(14));

    // The three hint labels are members because clearWindow hides them and a completed load shows
    // them.
    Label32 = makeLabel(content_, "Label32", tr("Axial 線量分布画像上で"), 480, 9120, 2500, 285, gothic, blue);
    Label33 = makeLabel(content_, "Label33", tr("マウスを動かすと"), 480, 9480, 2500, 285, gothic, blue);
    Label35 = makeLabel(content_, "Label35", tr("線量が表示されます"), 480, 9840, 2500, 285, gothic, blue);

    Command6 = makeButton(content_, "Command6", QString(), 480, 10560, 495, 495, serif);
    Command6->setIcon(QIcon(backIcon()));
    Command6->setIconSize(QSize(24, 24));
    Command1 = makeButton(content_, "Command1", tr("Reset"), 1560, 10560, 1335, 495, serif);

    // The three axial maps share the span -203 to 202 mm; the sagittal map, Picture6, is slightly
    // wider at -206 to 207.
    Picture1 = makeMap(content_, "Picture1", 3240, 120, 6135, 5415, -203, 202);
    Picture2 = makeMap(content_, "Picture2", 9480, 120, 6135, 5415, -203, 202);
    Picture3 = makeMap(content_, "Picture3", 15720, 120, 6135, 5415, -203, 202);
    new MapDecoration(Picture1, tr("Primary dose"), "Z", "X");
    new MapDecoration(Picture2, tr("Scattered dose"), "Z", "X");
    // Kept so that the σ/D switch can change the total map's title.
    totalTitle_ = new MapDecoration(Picture3, tr("Total dose"), "Z", "X");
    Picture6 = makeMap(content_, "Picture6", 3240, 5640, 6255, 5415, -206, 207);
    new MapDecoration(Picture6, tr("Total dose (sagittal plane)"), "Z", "Y");
    // Profile graph at Z = 0; its vertical span runs from 220 down to -33.
    Picture5 = makePicture(content_, "Picture5", 15720, 5640, 6135, 3855);
    Picture5->setUserScale(-203, 220, 202, -33);
    Picture5->setCursor(Qt::CrossCursor);
    Picture5->setSurfaceFont(timesFont(9));
    new MapDecoration(Picture5, tr("Z = 0"), QString(), QString(), false);

    // Colour scale with a span of 0 to 10 across and 262 to -7 up and down; ticks sit at 25.5 user
    // units apart, so tick 10 is at 255.
    Picture7 = makePicture(content_, "Picture7", 9960, 6840, 1455, 4095);
    Picture7->setUserScale(0, 262, 10, -7);
    const QFont scaleFont = timesFont(9);
    // Eleven labels, tick 0 to tick 10, so ScaleLabels must hold eleven entries; updateScaleLabels
    // rewrites their text and position.
    for (int tick = 0; tick <= 10; ++tick) {
        // Beside the ticks at 0, 25.5 .. 255 on the scale's right side; the texts follow the
        // scale's top and unit ("0" to "100" by default).
        auto* label = new QLabel(QString::number(10 * tick), Picture7);
        label->setObjectName(QStringLiteral("ScaleLabel%1").arg(tick));
        label->setFont(scaleFont);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        ScaleLabels[tick] = label;
    }
    // Shows the unit of the scale: the dose unit symbol, or "σ/D %" when the total map shows
    // uncertainty.
    Label20 = makeLabel(content_, "Label20", tr("%"), 11160, 10920, 300, 285, scaleFont);

    makeLabel(content_, "Label21", tr("Axial plane Y ="), 10920, 6000, 1800, 285, serif);
    // Text4 shows the chosen plane's range; Text5 and Text7 the pointer's X and Z; Text1 to Text3
    // the doses.
    Text4 = makeYellowBox(content_, "Text4", 12720, 5925, 1695, 450);
    makeLabel(content_, "Label22", tr("mm"), 14520, 6000, 500, 285, serif);
    makeLabel(content_, "Label23", tr("X ="), 13200, 6840, 500, 285, serif);
    Text5 = makeYellowBox(content_, "Text5", 13800, 6840, 855, 450);
    makeLabel(content_, "Label24", tr("mm"), 14760, 6840, 500, 285, serif);
    makeLabel(content_, "Label25", tr("Z ="), 13200, 7440, 500, 285, serif);
    Text7 = makeYellowBox(content_, "Text7", 13800, 7440, 855, 450);
    makeLabel(content_, "Label26", tr("mm"), 14760, 7440, 500, 285, serif);
    makeLabel(content_, "Label27", tr("Primary dose"), 12000, 8040, 1700, 285, serif);
    Text1 = makeYellowBox(content_, "Text1", 13800, 8040, 1095, 345, red);
    // The unnarrowed font is kept so that showDoses always narrows from it and never from an
    // earlier narrowing.
    boxFont_ = Text1->font();
    makeLabel(content_, "Label28", tr("%"), 15000, 8040, 300, 285, serif);
    makeLabel(content_, "Label29", tr("Scattered dose"), 11880, 8520, 1800, 285, serif);
    Text2 = makeYellowBox(content_, "Text2", 13800, 8520, 1095, 345, blue);
    makeLabel(content_, "Label30", tr("%"), 15000, 8520, 300, 285, serif);
    makeLabel(content_, "Label31", tr("Total dose"), 12360, 9000, 1400, 285, serif);
    Text3 = makeYellowBox(content_, "Text3", 13800, 9000, 1095, 375);
    makeLabel(content_, "Label34", tr("%"), 15000, 9000, 300, 285, serif);

    // The formula that defines the shown dose.
    auto* panel = new ShapeWidget(content_, blue, true);
    panel->setObjectName("Shape1");
    panel->setGeometry(twipsRect(12120, 9720, 7935, 1575));
    const QFont formula = proportionalGothicFont(9);
    makeLabel(content_, "Label37", tr("ここで表示される線量（％）は、次式で定義した相対値です"), 12480,
              9840, 7000, 285, formula, blue);
    makeLabel(content_, "Label38", tr("軟部組織吸収線量"), 14280, 10320, 3000, 285, formula, blue);
    // A two-pixel line drawn as a filled widget; its width is the difference of the two converted
    // end points.
    auto* bar = new QWidget(content_);
    bar->setObjectName("Line1");
    bar->setGeometry(twipsToPixels(12360), twipsToPixels(10680),
                     twipsToPixels(18240) - twipsToPixels(12360), 2);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, blue);
    bar->setPalette(barPalette);
    makeLabel(content_, "Label39", tr("ファントムなしの時の、回転中心における空気カーマ"), 12480, 10740, 5800,
              285, formula, blue);
    makeLabel(content_, "Label40", tr("× 100 （％）"), 18360, 10515, 1500, 285, formula, blue);

    // The label leaves a gap in its text where Text6 is placed, to show the pointer's distance
    // from the middle.
    Label36 = makeLabel(content_, "Label36", tr("中央より　　　 　mm    クリックで Axial plane を決定"),
                        3840, 11100, 6000, 285, proportionalGothicFont(12));
    Text6 = makeYellowBox(content_, "Text6", 4800, 11040, 855, 450);

    auto* icon = new QLabel(content_);
    icon->setObjectName("Picture8");
    icon->setPixmap(xRayTubeIcon());
    icon->setGeometry(twipsRect(21360, 10920, 480, 480));
    auto* triangle = new QLabel(content_);
    triangle->setObjectName("Picture9");
    triangle->setPixmap(triangleDecoration());
    triangle->setGeometry(twipsRect(20880, 11040, 300, 270));

    using Orientation = LineShape::Orientation;
    // Line10 marks the chosen plane on the sagittal map; Line27 to Line29 follow the pointer's
    // height on the axial maps; Line30 to Line33 follow its X on the profile and axial maps.
    Line10 = blueLine(Picture6, Orientation::vertical, "Line10");
    Line27 = blueLine(Picture1, Orientation::horizontal, "Line27");
    Line28 = blueLine(Picture2, Orientation::horizontal, "Line28");
    Line29 = blueLine(Picture3, Orientation::horizontal, "Line29");
    Line30 = blueLine(Picture5, Orientation::vertical, "Line30", 0, 200);
    Line31 = blueLine(Picture1, Orientation::vertical, "Line31");
    Line32 = blueLine(Picture2, Orientation::vertical, "Line32");
    Line33 = blueLine(Picture3, Orientation::vertical, "Line33");

    // Connections made here run before those made in buildAdditions, so a press on Picture6 picks
    // the plane before regionPress sees it.
    connect(File1, &FileList::fileClicked, this, &Form2::File1_Click);
    connect(Command14, &QPushButton::clicked, this, &Form2::Command14_Click);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &Form2::Command6_Click);
    connect(Picture6, &PictureSurface::mouseMovedUser, this, &Form2::Picture6_MouseMove);
    connect(Picture6, &PictureSurface::mousePressedUser, this, &Form2::Picture6_MouseDown);
    for (PictureSurface* map : {Picture1, Picture2, Picture3}) {
        connect(map, &PictureSurface::mouseMovedUser, this, &Form2::axialMap_MouseMove);
    }
    connect(Picture5, &PictureSurface::mouseMovedUser, this, &Form2::Picture5_MouseMove);
}

// The additions stand in the free corner right of the formula panel (below the profile, above
// the decorative icon), in pixels of the client area; the "?" button beside the instructions.
void Form2::buildAdditions()
{
    const QFont small = proportionalGothicFont(9);
    // Centres a label on a 21-pixel row: a label 15 pixels high is moved to top + 3.
    const auto label = [&](const char* name, const QString& text, int left, int top) {
        auto* made = new QLabel(text, content_);
        made->setObjectName(name);
        made->setFont(small);
        made->adjustSize();
        made->move(left, top + (21 - made->height()) / 2);
        return made;
    };
    // Boxes share the row height of 21 pixels with labels and buttons, centred text, black on
    // yellow.
    const auto box = [&](const char* name, int left, int top, int width) {
        auto* made = new QLineEdit(content_);
        made->setObjectName(name);
        made->setFont(small);
        made->setAlignment(Qt::AlignCenter);
        made->setGeometry(left, top, width, 21);
        setTextColour(made, Qt::black, yellow);
        return made;
    };
    const auto button = [&](const char* name, const QString& text, int left, int top, int width) {
        auto* made = new QPushButton(text, content_);
        made->setObjectName(name);
        made->setFont(small);
        made->setGeometry(left, top, width, 21);
        made->setAutoDefault(false);
        QPalette palette = made->palette();
        palette.setColor(QPalette::Button, yellow);
        made->setPalette(palette);
        applyFlatButtonLook(made);
        return made;
    };

    // Pixel column of the additions; the rows at 637, 661 and 685 are 24 pixels apart.
    const int left = 1341;
    label("LabelAirKerma", tr("K ="), left, 637);
    // Air kerma in mGy; when valid, doses show in mGy, and when empty in percent (see
    // AirKerma_Change).
    AirKerma = box("AirKerma", left + 26, 637, 58);
    AirKerma->setToolTip(tr("ファントムなしで測定した回転中心の空気カーマ（mGy）。\n入力すると線量を mGy で表示します。空欄なら %。"));
    label("LabelAirKermaUnit", tr("mGy"), left + 88, 637);
    label("LabelScaleTop", tr("上限"), left, 661);
    ScaleTop = box("ScaleTop", left + 26, 661, 48);
    ScaleTop->setToolTip(tr("カラースケールの上限（表示中の単位）。\n空欄で既定の 100 %、「自動」で表示面の 99 パーセンタイル。"));
    ScaleAuto = button("ScaleAuto", tr("自動"), left + 77, 661, 44);
    SigmaMap = button("SigmaMap", tr("σ/D マップ"), left, 685, 121);
    SigmaMap->setCheckable(true);
    // Stays disabled until a loaded result has an uncertainty sidecar; Command14_Click enables it.
    SigmaMap->setEnabled(false);
    SigmaMap->setToolTip(tr("Total dose の図に全線量の相対標準誤差 σ/D（%）を表示します（不確かさファイルがある結果のみ）。"));

    HelpButton = addHelp(this, QString::fromLatin1(resultsWindowHelpPage), 188, 677, content_);

    // The region's read-out: transparent to the mouse so it never takes events from the map under
    // it, on a white background with alpha 220.
    RoiText = new QLabel(content_);
    RoiText->setObjectName("RoiText");
    RoiText->setFont(small);
    RoiText->setAttribute(Qt::WA_TransparentForMouseEvents);
    RoiText->setAutoFillBackground(true);
    QPalette roiPalette = RoiText->palette();
    roiPalette.setColor(QPalette::Window, QColor(255, 255, 255, 220));
    RoiText->setPalette(roiPalette);
    RoiText->setFrameShape(QFrame::Box);
    RoiText->setMargin(2);
    RoiText->hide();
    // One region shape per axial map, in the order Picture1, Picture2, Picture3, so a region drawn
    // on one axial map appears on all three.
    for (std::size_t i = 0; i < axialRegions_.size(); ++i)
        axialRegions_[i] = new RegionShape(std::array{Picture1, Picture2, Picture3}[i]);
    sagittalRegion_ = new RegionShape(Picture6);

    connect(AirKerma, &QLineEdit::editingFinished, this, &Form2::AirKerma_Change);
    connect(ScaleTop, &QLineEdit::editingFinished, this, &Form2::ScaleTop_Change);
    connect(ScaleAuto, &QPushButton::clicked, this, &Form2::ScaleAuto_Click);
    connect(SigmaMap, &QPushButton::toggled, this, &Form2::SigmaMap_Toggle);
    // Region handlers on all four maps; press, move and release are routed through the map they
    // came from so a drag belongs to one map.
    for (PictureSurface* map : {Picture1, Picture2, Picture3, Picture6}) {
        connect(map, &PictureSurface::mousePressedUser, this,
                [this, map](Qt::MouseButton, double x, double y) { regionPress(map, x, y); });
        connect(map, &PictureSurface::mouseMovedUser, this,
                [this, map](double x, double y) { regionMove(map, x, y); });
        connect(map, &PictureSurface::mouseReleasedUser, this,
                [this, map](Qt::MouseButton, double x, double y) { regionRelease(map, x, y); });
    }
    // A result that appears (a run has finished) is listed without leaving the window.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { File1->refresh(); });
}

// AirKerma_Change is called directly here, so sender() is not the box and the value just read is
// not written back.
void Form2::restoreSettings()
{
    const QSettings settings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22"));
    AirKerma->setText(settings.value(QStringLiteral("results/airKermaMilligray")).toString());
    AirKerma_Change();
}

// The three ways the window is cleared share one routine; they differ in what they keep:
//
//                         window load   "結果検索" (start window)   "Reset"
//   maps and header       cleared       cleared                     cleared
//   Text1..Text6          emptied       emptied                     emptied
//   Text7 (pointer Z)     emptied       emptied                     kept
//   hint labels           hidden        hidden                      kept
//   marker and pointers   hidden        kept                        hidden
//   resultLoaded          0             kept                        0
//   file list             listed anew   read again                  kept
const Form2::Clearing Form2::Clearing::windowLoad{false, true, true};
// Fields in order: keepPointerZ, hideHints, unload, as the table's rows for Text7, the hint labels
// and the markers show.
const Form2::Clearing Form2::Clearing::fromStart{false, true, false};
const Form2::Clearing Form2::Clearing::reset{true, false, true};

void Form2::clearWindow(const Clearing& clearing)
{
    // Picture7, the colour scale, is not cleared, so the scale stays drawn.
    for (PictureSurface* picture : {Picture4, Picture1, Picture2, Picture3, Picture5, Picture6}) {
        picture->clear();
    }
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6}) {
        box->clear();
    }
    if (!clearing.keepPointerZ) {
        Text7->clear();
    }
    if (clearing.hideHints) {
        for (QLabel* label : {Label32, Label33, Label35, Label36}) {
            label->hide();
        }
    }
    // resultLoaded_ = 0 makes every pointer, region and export handler return at once.
    if (clearing.unload) {
        Line10->moveTo(0);
        Line10->hide();
        hidePointerLines();
        resultLoaded_ = 0;
    }
    // "OK" waits for a file click; export waits for a completed load.
    Command14->setEnabled(false);
    ExportButton->setEnabled(false);
    // The additions: no read-out to refresh and no region on the cleared maps.
    pointerOn_ = PointerOn::nothing;
    clearRegion();
}

// The state of a freshly opened window: blank pictures and boxes, the colour scale, hidden
// hint labels and blue lines, "OK" disabled.
void Form2::windowLoad()
{
    // The watcher is emptied first, so only the current working directory is watched; a directory
    // changed since the last load is picked up here.
    File1->setPath(QStringLiteral("."));
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    watcher_.addPath(QDir::currentPath());
    clearWindow(Clearing::windowLoad);
    drawColourScale(*Picture7);
    updateScaleLabels();
}

void Form2::fitToScreen()
{
    // The standard size where the screen holds it; otherwise the available area (less a
    // frame's allowance), and the content scrolls.
    const QSize clientArea = content_->size();
    // screen() can be null before the window is first shown, so the primary screen is used then.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QSize size = clientArea;
    if (screen) {
        const QSize available = screen->availableGeometry().size();
        // Allowances of 16 pixels across and 40 down for the frame; a client area of 1467×771 on
        // an available 1366×728 gives a 1350×688 window, scrolling both ways.
        if (clientArea.width() > available.width() - 16)
            size.setWidth(std::max(400, available.width() - 16));
        if (clientArea.height() > available.height() - 40)
            size.setHeight(std::max(300, available.height() - 40));
    }
    setFixedSize(size);
    scroller_->setGeometry(rect());
    // Scroll bars only where the content does not fit (a decision the scroll area would
    // otherwise take while the window is still being laid out).
    const auto policy = [](bool fits) { return fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded; };
    scroller_->setHorizontalScrollBarPolicy(policy(size.width() >= clientArea.width()));
    scroller_->setVerticalScrollBarPolicy(policy(size.height() >= clientArea.height()));
}

void Form2::resetResults()
{
    // After a close (closeEvent sets unloaded_), the window is set up as when first made, with the
    // list and watcher moved to the current directory.
    if (unloaded_) {
        windowLoad();
        unloaded_ = false;
    }
    File1->refresh();
    // Nothing stays highlighted: the header is blank and "OK" disabled.
    File1->clearSelection();
    File1->setCurrentItem(nullptr);
    clearWindow(Clearing::fromStart);
}

void Form2::showFromStart()
{
    resetResults(); // the start window may have done so already; doing it twice changes nothing
    // Fitted and centred only on the first showing, so a window the user has moved stays where it
    // was.
    if (!centred_) {
        fitToScreen();
        centreOnScreen(this);
        centred_ = true;
    }
    show();
    activateWindow();
}

// Returns false when the name is not in the list; otherwise behaves as a click on it, showing the
// header and enabling "OK".
bool Form2::chooseFile(const QString& name)
{
    if (!File1->selectFile(name)) {
        return false;
    }
    File1_Click();
    return true;
}

void Form2::hidePointerLines()
{
    for (LineShape* line : {Line27, Line28, Line29, Line30, Line31, Line32, Line33}) {
        line->hide();
    }
}

// Lines are written one line spacing apart from the top of Picture4, in its surface font.
void Form2::printHeader(const ResultHeader& header, const SidecarStatus& sidecar)
{
    Picture4->clear();
    const int lineSpacing = QFontMetrics(Picture4->surfaceFont()).lineSpacing();
    int top = 0;
    std::vector<std::string> lines = resultHeaderLines(header);
    // After the standard lines: the parallel run's model, scoring and seed from its
    // uncertainty sidecar, or a quiet note that the sidecar is ignored.
    if (const auto extra = sidecarHeaderLine(sidecar))
        lines.push_back(*extra);
    for (const std::string& line : lines) {
        Picture4->text(0, top, line);
        top += lineSpacing;
    }
}

// Reads only the header; the maps keep showing the loaded result until "OK".
void Form2::File1_Click()
{
    const QString name = File1->fileName();
    if (name.isEmpty()) {
        return;
    }
    ResultHeader header;
    try {
        header = readResultHeader(localName(name));
    } catch (const ResultFileError& error) {
        // Nothing of the window changes: the earlier header, maps and sizes stay.
        showMessage(this, {translated(error.message()), MessageIcon::Warning});
        return;
    }
    phantomA_ = header.phantomA;
    phantomB_ = header.phantomB;
    printHeader(header, inspectSidecar(localName(name)));
    Command14->setEnabled(true);
}

// loadedName_, loadedA_ and loadedB_ are set only here, so exports and the summary keep the loaded
// result's sizes even after File1_Click overwrites phantomA_ and phantomB_ for another header.
void Form2::Command14_Click()
{
    const QString name = File1->fileName();
    if (name.isEmpty()) {
        return;
    }
    // Read into a new result and take it only when the whole file was read.
    ResultFile loaded;
    try {
        loaded = readResultFile(localName(name));
    } catch (const ResultFileError& error) {
        showMessage(this, {translated(error.message()), MessageIcon::Warning});
        return;
    }
    // The run's uncertainty sidecar, when there is one that belongs to these bytes.
    LoadedSidecar sidecar = loadSidecar(localName(name));
    phantomA_ = loaded.header.phantomA;
    phantomB_ = loaded.header.phantomB;
    resultDose_ = std::move(loaded.dose);
    uncertainty_ = std::move(sidecar.uncertainty);
    loadedName_ = name;
    loadedA_ = loaded.header.phantomA;
    loadedB_ = loaded.header.phantomB;
    // The two points where clicks queued during the load are handled ("Reset", another file,
    // "OK" again); the load then goes on with what they left.
    QCoreApplication::processEvents();
    resultDose_.formTotals();
    QCoreApplication::processEvents();

    // The switch is cleared under a signal blocker, so SigmaMap_Toggle does not redraw mid-load;
    // the title it would set is set by hand.
    SigmaMap->setEnabled(uncertainty_.has_value());
    if (!uncertainty_ && SigmaMap->isChecked()) {
        const QSignalBlocker quiet(SigmaMap);
        SigmaMap->setChecked(false);
        totalTitle_->setTitle(tr("Total dose"));
    }
    clearRegion();
    axialPlane_ = 1; // the scale's top is taken from the plane about to be drawn
    updateScaleTop();
    drawMapsOfPlane();
    Text4->setText(QString::fromStdString(firstPlaneRangeText()));
    drawSagittalMap(*Picture6, resultDose_, phantomB_, doseTop_);
    axialPlane_ = 1;
    // The half-width returned is kept for readProfilePointer, which needs the same extent the
    // graph was drawn with.
    profileHalfWidth_ =
        drawProfileGraph(*Picture5, resultDose_, axialPlane_, phantomA_, phantomB_, unit_);
    Line10->show();
    for (QLabel* label : {Label32, Label33, Label35, Label36}) {
        label->show();
    }
    resultLoaded_ = 1;
    Command14->setEnabled(false);
    ExportButton->setEnabled(true);
    // The summary is refreshed only when already open, so loading never opens it.
    if (Summary->isVisible())
        showSummary();
    // With the pointer last on a map or the profile, the boxes show the new result at once,
    // without a pointer move.
    refreshReadouts();
    if (sidecar.status.state == SidecarStatus::State::malformed) {
        showMessage(this, {tr("結果は読み込みましたが、不確かさファイルは使えません。"),
                           MessageIcon::Warning, translated(sidecar.status.problem)});
    }
}

// The three axial maps and their outlines for axialPlane_: in the unit's scale, with the
// total map showing sigma / D when that is chosen.
void Form2::drawMapsOfPlane()
{
    // σ/D is drawn only when chosen and a sidecar is loaded; the primary and scattered maps always
    // show dose.
    if (SigmaMap->isChecked() && uncertainty_) {
        drawDoseMap(*Picture1, resultDose_, 1, axialPlane_, doseTop_);
        drawDoseMap(*Picture2, resultDose_, 2, axialPlane_, doseTop_);
        drawUncertaintyMap(*Picture3, resultDose_, uncertainty_->standardError, axialPlane_, sigmaTop_);
    } else {
        drawAxialMaps(*Picture1, *Picture2, *Picture3, resultDose_, axialPlane_, doseTop_);
    }
    drawPhantomOutlines(*Picture1, *Picture2, *Picture3, phantomA_, phantomB_);
}

// Stretch is room over text width in percent, at least 50: with room 83 pixels and text 110, 100 *
// 83 / 110 = 75. Text wider than twice the room still overflows. setFont is skipped when the font
// is unchanged.
void Form2::showDoses(const DoseTexts& texts)
{
    QLineEdit* const boxes[3] = {Text1, Text2, Text3};
    for (int i = 0; i < 3; ++i) {
        const QString text = QString::fromStdString(texts[i]);
        // A value with its error ("12.3 ±0.4") is narrowed, not cut, to fit the box.
        QFont font = boxFont_;
        const int room = boxes[i]->width() - 8;
        const int wide = QFontMetrics(font).horizontalAdvance(text);
        if (wide > room)
            font.setStretch(std::max(50, 100 * room / wide));
        if (boxes[i]->font() != font)
            boxes[i]->setFont(font);
        boxes[i]->setText(text);
    }
}

// The error pointer is null without a sidecar, so read-outs show values without "±".
DoseDisplay Form2::doseDisplay() const
{
    return {unit_, uncertainty_ ? &uncertainty_->standardError : nullptr};
}

// Recomputes the boxes at the stored pointer position after a plane, unit or scale change; the
// pointer lines are not moved.
void Form2::refreshReadouts()
{
    if (resultLoaded_ == 0) {
        return;
    }
    switch (pointerOn_) {
    case PointerOn::nothing:
        return;
    case PointerOn::axialMap: {
        const AxialReadout readout = readAxialPointer(resultDose_, axialPlane_, phantomA_,
                                                      phantomB_, pointerX_, pointerY_, doseDisplay());
        if (readout.inside && readout.doses) {
            showDoses(*readout.doses);
        }
        return;
    }
    case PointerOn::profile: {
        const ProfileReadout readout = readProfilePointer(resultDose_, axialPlane_,
                                                          profileHalfWidth_, pointerX_, doseDisplay());
        if (readout.where == ProfileReadout::Where::inside) {
            showDoses(readout.doses);
        }
        return;
    }
    }
}

// doseTop_ is a fraction of the air-kerma reference: 1.0 is the default top. A typed top is left
// as it is; an automatic top keeps its last value when automaticScaleTop gives none.
void Form2::updateScaleTop()
{
    if (doseScale_ == ScaleMode::standard) {
        doseTop_ = 1.0;
    } else if (doseScale_ == ScaleMode::automatic) {
        if (const auto top = automaticScaleTop(resultDose_, axialPlane_, phantomA_, phantomB_))
            doseTop_ = *top;
    }
    // Only an automatic σ/D top is recomputed; a typed one stays.
    if (uncertainty_ && sigmaScale_ == ScaleMode::automatic) {
        if (const auto top = automaticUncertaintyTop(resultDose_, uncertainty_->standardError,
                                                     axialPlane_, phantomA_, phantomB_))
            sigmaTop_ = *top;
    }
    updateScaleLabels();
}

void Form2::updateScaleLabels()
{
    const bool sigma = SigmaMap->isChecked() && uncertainty_;
    // The scale's top in the shown unit: sigma / D in percent, or the dose.
    const double shownTop = sigma ? 100 * sigmaTop_ : unit_.shown(doseTop_);
    for (int tick = 0; tick <= 10; ++tick) {
        QLabel* label = ScaleLabels[tick];
        label->setText(QString::fromStdString(scaleLabelText(shownTop * tick / 10)));
        label->adjustSize();
        // Each label sits at 6.5 across and its tick's height, raised by half its height so it is
        // centred on the tick, offset by the picture's border.
        const QPointF at = Picture7->toPixel(6.5, 25.5 * tick);
        label->move(Picture7->borderPixels() + static_cast<int>(at.x()),
                    Picture7->borderPixels() + static_cast<int>(at.y()) - label->height() / 2);
    }
    Label20->setText(sigma ? tr("σ/D %") : QString::fromLatin1(unit_.symbol()));
    Label20->adjustSize();
    // The box stays empty for the default dose scale and shows the default top as placeholder, so
    // clearing it returns to the default.
    const bool isDefault = !sigma && doseScale_ == ScaleMode::standard;
    ScaleTop->setText(isDefault ? QString() : QString::fromStdString(scaleLabelText(shownTop)));
    ScaleTop->setPlaceholderText(QString::fromStdString(scaleLabelText(unit_.shown(1.0))));
}

// Without a result only the labels change. Otherwise the top is set before drawing, because the
// maps are coloured against doseTop_ and sigmaTop_.
void Form2::redrawAll()
{
    if (resultLoaded_ == 0) {
        updateScaleLabels();
        return;
    }
    updateScaleTop();
    drawMapsOfPlane();
    drawSagittalMap(*Picture6, resultDose_, phantomB_, doseTop_);
    Picture5->clear();
    profileHalfWidth_ =
        drawProfileGraph(*Picture5, resultDose_, axialPlane_, phantomA_, phantomB_, unit_);
    refreshReadouts();
    updateRegion();
}

// airKermaFromText gives 0 for text it does not take: "12.5" gives mGy with 12.5 as reference, ""
// gives percent, text out of range gives 0 and a warning.
void Form2::AirKerma_Change()
{
    const double kerma = airKermaFromText(AirKerma->text().toStdString());
    const DoseUnit unit = kerma > 0 ? DoseUnit::milligray(kerma) : DoseUnit::percent();
    if (!AirKerma->text().trimmed().isEmpty() && kerma == 0) {
        showMessage(this, {tr("空気カーマは 0 より大きく %1 mGy 以下の数値で入力してください。")
                               .arg(QString::fromStdString(scaleLabelText(maxAirKermaMilligray))),
                           MessageIcon::Warning});
        AirKerma->clear();
    }
    // Saved only when the box signalled, and after an invalid text was cleared, so a rejected
    // value is never remembered.
    if (sender() == AirKerma) {
        QSettings settings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22"));
        settings.setValue(QStringLiteral("results/airKermaMilligray"), AirKerma->text().trimmed());
    }
    // An unchanged unit needs no relabelling or redraw.
    if (unit == unit_) {
        return;
    }
    unit_ = unit;
    if (Summary->isVisible() && resultLoaded_ == 1)
        showSummary();
    // The unit beside the three dose boxes.
    for (const char* name : {"Label28", "Label30", "Label34"}) {
        if (auto* symbol = content_->findChild<QLabel*>(QString::fromLatin1(name))) {
            symbol->setText(QString::fromLatin1(unit_.symbol()));
            symbol->adjustSize();
        }
    }
    redrawAll();
}

// Applies to whichever scale the total map shows. Empty text restores the default: standard for
// dose, automatic for σ/D.
void Form2::ScaleTop_Change()
{
    const QString text = ScaleTop->text().trimmed();
    const bool sigma = SigmaMap->isChecked() && uncertainty_;
    const double typed = numberFromText(text.toStdString());
    if (text.isEmpty()) {
        (sigma ? sigmaScale_ : doseScale_) = sigma ? ScaleMode::automatic : ScaleMode::standard;
    } else if (typed > 0 && std::isfinite(typed)) {
        // σ/D is typed in percent: 15 gives sigmaTop_ 0.15. A dose top is typed in the shown unit
        // and unit_.fraction turns it back into a fraction.
        if (sigma) {
            sigmaScale_ = ScaleMode::typed;
            sigmaTop_ = typed / 100;
        } else {
            doseScale_ = ScaleMode::typed;
            doseTop_ = unit_.fraction(typed);
        }
    } else {
        // After a rejected entry the modes stay as they were and redrawAll writes the current top
        // back into the box.
        showMessage(this, {tr("カラースケールの上限は 0 より大きい数値で入力してください。"),
                           MessageIcon::Warning});
    }
    redrawAll();
}

void Form2::ScaleAuto_Click()
{
    if (SigmaMap->isChecked() && uncertainty_) {
        sigmaScale_ = ScaleMode::automatic;
    } else {
        doseScale_ = ScaleMode::automatic;
    }
    redrawAll();
}

// Only the axial maps and the labels change; the sagittal map and profile do not show σ/D.
void Form2::SigmaMap_Toggle(bool on)
{
    totalTitle_->setTitle(on ? tr("Total dose  σ/D (%)") : tr("Total dose"));
    if (resultLoaded_ == 0) {
        updateScaleLabels();
        return;
    }
    updateScaleTop();
    drawMapsOfPlane();
}

// Forgets the region and any drag in progress, and hides every region shape and the read-out.
void Form2::clearRegion()
{
    regionOn_ = RegionOn::nothing;
    dragMap_ = nullptr;
    for (RegionShape* shape : axialRegions_) {
        shape->hide();
    }
    sagittalRegion_->hide();
    RoiText->hide();
}

// Any button starts a drag; the start point is in the map's units.
void Form2::regionPress(PictureSurface* map, double x, double y)
{
    if (resultLoaded_ == 0) {
        return;
    }
    dragMap_ = map;
    dragX_ = x;
    dragY_ = y;
}

// Moves after no press or on another map are ignored because dragMap_ is null or different.
void Form2::regionMove(PictureSurface* map, double x, double y)
{
    if (resultLoaded_ == 0 || map != dragMap_) {
        return;
    }
    // Shown while dragging; the means follow when the button is let go.
    if (map == Picture6) {
        sagittalRegion_->showRegion(dragX_, dragY_, x, y);
    } else {
        for (RegionShape* shape : axialRegions_) {
            shape->showRegion(dragX_, dragY_, x, y);
        }
    }
}

// Press at (10, 20) and release at (11.5, 21) differ by less than 3 both ways, so it is a click,
// not a region.
void Form2::regionRelease(PictureSurface* map, double x, double y)
{
    if (resultLoaded_ == 0 || map != dragMap_) {
        return;
    }
    dragMap_ = nullptr;
    const RegionOn on = map == Picture6 ? RegionOn::sagittalMap : RegionOn::axialMaps;
    // A click without a drag (under 3 pixels, about 3 mm) removes a region of the maps it was
    // made on; a click that picks a plane keeps a region of the axial maps, which follows it.
    if (std::fabs(x - dragX_) < 3 && std::fabs(y - dragY_) < 3) {
        // Only a click on the kind of map holding the region removes it, so picking a plane on the
        // sagittal map keeps an axial region.
        if (regionOn_ == on)
            clearRegion();
        return;
    }
    clearRegion();
    regionOn_ = on;
    region_ = {dragX_, dragY_, x, y};
    updateRegion();
}

// Recomputes and shows the region's means on the current plane; axial regions are listed over the
// total map, sagittal ones over Picture6.
void Form2::updateRegion()
{
    if (regionOn_ == RegionOn::nothing || resultLoaded_ == 0) {
        return;
    }
    const ResultDose* errors = uncertainty_ ? &uncertainty_->standardError : nullptr;
    PictureSurface* map = regionOn_ == RegionOn::sagittalMap ? Picture6 : Picture3;
    RegionMeans means;
    if (regionOn_ == RegionOn::sagittalMap) {
        sagittalRegion_->showRegion(region_.x1, region_.y1, region_.x2, region_.y2);
        means = sagittalRegionMeans(resultDose_, errors, phantomB_, region_);
    } else {
        for (RegionShape* shape : axialRegions_) {
            shape->showRegion(region_.x1, region_.y1, region_.x2, region_.y2);
        }
        means = axialRegionMeans(resultDose_, errors, axialPlane_, phantomA_, phantomB_, region_);
    }
    QStringList lines{tr("ROI  %1 cells").arg(means.cells)};
    if (means.cells > 0) {
        const QString names[3] = {tr("Primary"), tr("Scattered"), tr("Total")};
        for (int c = 0; c < 3; ++c) {
            // With a sidecar each mean has its standard error ("12.3 ±0.4"); without one only the
            // mean, in the shown unit.
            const std::string value = means.standardError
                                          ? unit_.textWithError(means.mean[c], (*means.standardError)[c])
                                          : unit_.text(means.mean[c]);
            lines << QStringLiteral("%1  %2 %3").arg(names[c],
                                                     QString::fromStdString(value),
                                                     QString::fromLatin1(unit_.symbol()));
        }
    } else {
        lines << tr("(no phantom cell)");
    }
    RoiText->setText(lines.join(QLatin1Char('\n')));
    RoiText->adjustSize();
    // Over the bottom left corner of the map the region was drawn on.
    const QPoint corner = map->geometry().bottomLeft() + QPoint(4, -RoiText->height() - 3);
    RoiText->move(corner);
    RoiText->show();
    RoiText->raise();
}

// Keeps Text7, the hint labels and the file list, but unloads the result (see the table).
void Form2::Command1_Click() { clearWindow(Clearing::reset); }

// Hiding does not set unloaded_, so the next showing only clears the result, without reading the
// directory anew.
void Form2::Command6_Click()
{
    if (startWindow_) {
        startWindow_->show();
    }
    hide();
}

void Form2::closeEvent(QCloseEvent* event)
{
    // The start window comes back first, so the program never runs without a visible window.
    if (startWindow_) {
        startWindow_->show();
    }
    // Makes the next resetResults run windowLoad, reading the list and watcher anew.
    unloaded_ = true;
    event->accept();
}

// Only X matters: it is turned into a distance from the middle for the current plane.
void Form2::Picture6_MouseMove(double x, double)
{
    if (resultLoaded_ == 0) {
        return;
    }
    Text6->setText(QString::fromStdString(planePointerText(static_cast<float>(x), axialPlane_)));
}

void Form2::Picture6_MouseDown(Qt::MouseButton, double x, double)
{
    if (resultLoaded_ == 0) {
        return;
    }
    // The axial maps and profile are cleared before the choice is checked.
    for (PictureSurface* picture : {Picture1, Picture2, Picture3, Picture5}) {
        picture->clear();
    }
    const PlaneChoice choice = choosePlane(static_cast<float>(x));
    if (!choice.chosen) {
        return;
    }
    // Line10 is moved to the chosen plane's marker position, which can differ from the click's X.
    Line10->moveTo(choice.markerX);
    axialPlane_ = choice.plane;
    Text4->setText(QString::fromStdString(choice.rangeText));
    // The top is recomputed before drawing so that an automatic scale matches the new plane's
    // doses.
    updateScaleTop(); // an automatic top follows the shown plane
    drawMapsOfPlane();
    profileHalfWidth_ =
        drawProfileGraph(*Picture5, resultDose_, axialPlane_, phantomA_, phantomB_, unit_);
    Line10->show();
    // The dose boxes show the new plane at once, and so do the region's means.
    refreshReadouts();
    if (regionOn_ == RegionOn::axialMaps) {
        updateRegion();
    }
}

void Form2::axialMap_MouseMove(double x, double y)
{
    if (resultLoaded_ == 0) {
        return;
    }
    // Read-out at the pointer; lines on all three axial maps and the profile follow it, whichever
    // axial map it is on.
    const AxialReadout readout =
        readAxialPointer(resultDose_, axialPlane_, phantomA_, phantomB_, static_cast<float>(x),
                         static_cast<float>(y), doseDisplay());
    // Only a pointer inside the phantom is remembered for refreshReadouts; outside, the boxes are
    // emptied and nothing is refreshed.
    pointerOn_ = readout.inside ? PointerOn::axialMap : PointerOn::nothing;
    pointerX_ = static_cast<float>(x);
    pointerY_ = static_cast<float>(y);
    if (!readout.inside) {
        hidePointerLines();
        for (QLineEdit* box : {Text5, Text7, Text1, Text2, Text3}) {
            box->clear();
        }
        return;
    }
    for (LineShape* line : {Line27, Line28, Line29}) {
        line->moveTo(readout.lineY);
        line->show();
    }
    for (LineShape* line : {Line30, Line31, Line32, Line33}) {
        line->moveTo(readout.lineX);
        line->show();
    }
    Text5->setText(QString::fromStdString(readout.xText));
    Text7->setText(QString::fromStdString(readout.zText));
    if (readout.doses) {
        showDoses(*readout.doses);
    }
}

void Form2::Picture5_MouseMove(double x, double)
{
    if (resultLoaded_ == 0) {
        return;
    }
    // pointerOn_ changes only inside the grid; outside the phantom the lines hide and the boxes
    // keep their last values; beyond the grid nothing changes.
    const ProfileReadout readout = readProfilePointer(resultDose_, axialPlane_, profileHalfWidth_,
                                                      static_cast<float>(x), doseDisplay());
    if (readout.where == ProfileReadout::Where::inside) {
        pointerOn_ = PointerOn::profile;
        pointerX_ = static_cast<float>(x);
    }
    switch (readout.where) {
    case ProfileReadout::Where::outside:
        for (LineShape* line : {Line31, Line32, Line33, Line30}) {
            line->hide();
        }
        return;
    case ProfileReadout::Where::beyondGrid:
        return;
    case ProfileReadout::Where::inside:
        break;
    }
    for (LineShape* line : {Line31, Line32, Line33, Line30}) {
        line->moveTo(readout.lineX);
        line->show();
    }
    Text5->setText(QString::fromStdString(readout.xText));
    // The profile lies at Z = 0, so Z is written as "0".
    Text7->setText("0");
    showDoses(readout.doses);
}

// The export button stands under the back and "Reset" buttons, in the client area's free
// bottom left corner.
void Form2::buildExport()
{
    ExportButton = new QPushButton(tr("Export"), content_);
    ExportButton->setObjectName("ExportButton");
    ExportButton->setFont(timesFont(11));
    ExportButton->setGeometry(32, 742, 161, 25);
    ExportButton->setAutoDefault(false);
    QPalette palette = ExportButton->palette();
    palette.setColor(QPalette::Button, yellow);
    ExportButton->setPalette(palette);
    applyFlatButtonLook(ExportButton);
    ExportButton->setToolTip(tr("線量サマリーの表示と、CSV・3D 線量・DICOM RT Dose・画像の書き出し"));
    ExportMenu = new QMenu(ExportButton);
    ExportMenu->setObjectName("ExportMenu");
    // Adds a menu entry named for tests and lookup, calling the given member slot when chosen.
    const auto add = [this](const char* name, const QString& text, void (Form2::*slot)()) {
        QAction* action = ExportMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
    };
    add("ExportShowSummary", tr("線量サマリー…"), &Form2::showSummary);
    ExportMenu->addSeparator();
    add("ExportSummaryCsv", tr("サマリー CSV…"), &Form2::exportSummary);
    add("ExportProfilesCsv", tr("プロファイル CSV（x, y, z 方向）…"), &Form2::exportProfiles);
    add("ExportVolume", tr("3D 線量（MetaImage .mhd / NRRD .nrrd）…"), &Form2::exportVolume);
    add("ExportRtDose", tr("DICOM RT Dose（Total）…"), &Form2::exportRtDose);
    add("ExportPicture", tr("画像 PNG…"), &Form2::exportPicture);
    ExportButton->setMenu(ExportMenu);
    Summary = new SummaryDialog(this);
    // The summary dialog's save button uses the same CSV export as the menu.
    Summary->setSaveAction([this] { exportSummary(); });

    // The prompts are held as std::function so they can be replaced; askSaveFileName and
    // exportProfiles return without writing when either is empty.
    prompts_.saveFileName = [this](const QString& title, const QString& suggestion, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, suggestion, filter);
    };
    // Cancel gives no value; an accepted but empty text is returned as it is and rejected later by
    // parseProfilePoint.
    prompts_.profilePoint = [this](const QString& suggestion) -> std::optional<QString> {
        bool accepted = false;
        const QString text = QInputDialog::getText(
            this, tr("プロファイル CSV"),
            tr("プロファイルが通る点 X, Y, Z（mm、中心から。Y は体軸方向）:"), QLineEdit::Normal,
            suggestion, &accepted);
        if (!accepted)
            return std::nullopt;
        return text;
    };
}

// completeBaseName drops only the last suffix: "run.a.orv2" gives "run.a-summary.csv" in the
// current directory.
QString Form2::exportSuggestion(const QString& suffix) const
{
    return QDir::current().filePath(QFileInfo(loadedName_).completeBaseName() + suffix);
}

QString Form2::askSaveFileName(const QString& title, const QString& suffix, const QString& filter)
{
    // An empty name is taken by every caller as "cancelled", so no result or no prompt means no
    // file is written.
    if (resultLoaded_ == 0 || !prompts_.saveFileName)
        return {};
    return prompts_.saveFileName(title, exportSuggestion(suffix), filter);
}

// Exports read from the loaded result and its sizes, not from a header clicked since; both error
// kinds give the same warning, with the error text as detail.
bool Form2::writeExport(const ExportRequest& request)
{
    const ExportSource source{resultDose_, uncertainty_ ? &uncertainty_->standardError : nullptr,
                              loadedA_, loadedB_, localName(loadedName_)};
    try {
        writeExports(source, request);
    } catch (const ExportError& error) {
        showMessage(this, {tr("書き出せませんでした。"), MessageIcon::Warning,
                           QString::fromStdString(error.what())});
        return false;
    } catch (const orvell::IoError& error) {
        showMessage(this, {tr("書き出せませんでした。"), MessageIcon::Warning,
                           QString::fromStdString(error.what())});
        return false;
    }
    return true;
}

void Form2::showSummary()
{
    if (resultLoaded_ == 0)
        return;
    // Summarises the loaded result with its standard errors when there is a sidecar, shown in the
    // current unit.
    const DoseSummary summary = summariseDose(
        resultDose_, uncertainty_ ? &uncertainty_->standardError : nullptr, loadedA_, loadedB_);
    Summary->showSummary(summary, unit_, loadedName_);
    Summary->show();
    Summary->raise();
}

void Form2::exportSummary()
{
    const QString file = askSaveFileName(tr("サマリー CSV"), QStringLiteral("-summary.csv"),
                                         QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return;
    ExportRequest request;
    request.summaryCsv = localName(file);
    request.unit = unit_;
    writeExport(request);
}

void Form2::exportProfiles()
{
    if (resultLoaded_ == 0 || !prompts_.profilePoint)
        return;
    // The point under the pointer on an axial map (its z counts upward), in the shown plane's
    // middle; the centre of that plane when the pointer is elsewhere.
    const double y = 5.0 * axialPlane_ - 2.5;
    const bool onMap = pointerOn_ == PointerOn::axialMap;
    const QString suggestion =
        QStringLiteral("%1,%2,%3")
            .arg(QString::fromStdString(decimalText(onMap ? pointerX_ : 0.0)),
                 QString::fromStdString(decimalText(y)),
                 QString::fromStdString(decimalText(onMap ? -pointerY_ : 0.0)));
    const auto text = prompts_.profilePoint(suggestion);
    if (!text)
        return;
    const auto point = parseProfilePoint(text->toStdString());
    if (!point) {
        showMessage(this, {tr("点は X,Y,Z（mm、カンマ区切り）で入力してください。"), MessageIcon::Warning});
        return;
    }
    // The point is checked before a file is asked for, so a rejected point never opens the save
    // dialog.
    if (const auto problem = profilePointProblem(*point, loadedA_, loadedB_)) {
        showMessage(this, {tr("この点ではプロファイルを作れません。"), MessageIcon::Warning,
                           QString::fromStdString(*problem)});
        return;
    }
    const QString file = askSaveFileName(tr("プロファイル CSV"), QStringLiteral("-profiles.csv"),
                                         QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return;
    ExportRequest request;
    request.profilesCsv = localName(file);
    request.point = *point;
    request.unit = unit_;
    writeExport(request);
}

void Form2::exportVolume()
{
    // The suggestion ends in ".mhd"; the filter also offers NRRD.
    const QString file = askSaveFileName(tr("3D 線量"), QStringLiteral(".mhd"),
                                         QStringLiteral("MetaImage (*.mhd);;NRRD (*.nrrd)"));
    if (file.isEmpty())
        return;
    ExportRequest request;
    request.volume = localName(file);
    request.unit = unit_;
    writeExport(request);
}

void Form2::exportRtDose()
{
    const QString file = askSaveFileName(tr("DICOM RT Dose"), QStringLiteral("-rtdose.dcm"),
                                         QStringLiteral("DICOM (*.dcm)"));
    if (file.isEmpty())
        return;
    ExportRequest request;
    request.rtDose = localName(file);
    request.unit = unit_;
    writeExport(request);
}

void Form2::exportPicture()
{
    // The name carries the shown plane: plane 4 suggests "-plane4.png".
    const QString file = askSaveFileName(tr("画像 PNG"),
                                         QStringLiteral("-plane%1.png").arg(axialPlane_),
                                         QStringLiteral("PNG (*.png)"));
    if (file.isEmpty())
        return;
    // The whole client area, also where a small screen scrolls it out of view; written under a
    // temporary name and renamed when complete.
    const QImage image = content_->grab().toImage();
    QSaveFile saved(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    if (!saved.open(QIODevice::WriteOnly) || !image.save(&saved, "PNG") || !saved.commit())
        showMessage(this, {tr("書き出せませんでした。"), MessageIcon::Warning,
                           tr("write error: %1: %2").arg(file, saved.errorString())});
}
