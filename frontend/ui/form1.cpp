/*
 * Builds the start window: labels, the scanner picture, buttons for a new calculation, a results
 * search and exit, plus help and a language chooser, mostly placed in twips. The set-up,
 * results-search and results windows are made on first use and kept in unique_ptr members. The
 * set-up window reaches the results window through a callback to form3(), so the two share one
 * instance. Exiting and changing the language go through stored callbacks; the language callback
 * saves the choice in QSettings and then ends the event loop.
 */
#include "form1.h"

#include "artwork.h"
#include "fonts.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "help_viewer.h"
#include "shape_widget.h"
#include "twips.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QSettings>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

// No parent plus Qt::Dialog makes this a top-level window of fixed size.
Form1::Form1()
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      endProgram_([] { QCoreApplication::exit(0); }),
      changeLanguage_([](InterfaceLanguage language) {
          // The choice is stored, then the event loop ends with status 0. This window itself does
          // not switch language.
          QSettings settings(QStringLiteral("Orvell"), QStringLiteral("Orvell-22"));
          rememberLanguage(settings, language);
          QCoreApplication::exit(0);
      })
{
    setObjectName("Form1");
    setWindowTitle(tr("Orvell 22"));
    // All sizes are in twips, converted by twipsToPixels and twipsRect: this window is 11010 by
    // 5940 twips.
    setFixedSize(twipsToPixels(11010), twipsToPixels(5940));

    const QFont gothic = roundedGothicFont(14.25);
    const QColor red(255, 0, 0);

    QFont title = timesFont(27.75);
    title.setItalic(true);
    Label2 = makeLabel(this, "Label2", tr("Orvell-22"), 720, 120, 2760, 645, title, red);
    Shape1 = new ShapeWidget(this, red, true);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(twipsRect(360, 840, 3615, 855));
    Label11 = makeLabel(this, "Label11", tr("レーストラック形断面の"), 600, 960, 3135, 285, gothic, labelBlue);
    Label12 = makeLabel(this, "Label12", tr("軟部組織ファントム"), 840, 1320, 2565, 285, gothic, labelBlue);
    Label1 = makeLabel(this, "Label1", tr("Ｘ線CT撮影時の被写体内線量分布計算"), 5160, 600, 4995, 285,
                       gothic, labelBlue);
    Label8 = makeLabel(this, "Label8", tr("（モンテカルロシミュレーション）"), 5400, 1080, 4560, 285,
                       gothic, labelBlue);
    Label3 = makeLabel(this, "Label3", tr("以下のデータが必要です"), 4920, 2040, 3135, 285, gothic);
    Label4 = makeLabel(this, "Label4", tr("１．別ソフト Lumivane で作成された"), 4440, 2640, 5325, 285,
                       gothic);
    Label6 = makeLabel(this, "Label6", tr("線束内のＸ線スペクトル分布データファイル"), 5040, 3000, 5700,
                       285, gothic);
    Label9 = makeLabel(this, "Label9", tr("２．焦点 - 回転中心間距離"), 4440, 3480, 3465, 285, gothic);
    Label5 = makeLabel(this, "Label5", tr("３．線束の大きさ（回転方向、体軸方向）"), 4440, 3960, 5415,
                       285, gothic);
    Label10 = makeLabel(this, "Label10", tr("（ノンヘリカル・コーンビーム CT を想定）"), 4920, 4320, 4845,
                        240, roundedGothicFont(12));

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(twipsRect(240, 2040, 3975, 3135));
    Picture1->setPixmap(ctScannerPicture());
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command3 = makeButton(this, "Command3", tr("新規計算"), 5040, 5040, 1815, 615, gothic);
    Command1 = makeButton(this, "Command1", tr("結果検索"), 7200, 5040, 1815, 615, gothic);
    Picture8 = new QLabel(this);
    Picture8->setObjectName("Picture8");
    Picture8->setGeometry(twipsRect(9360, 5160, 480, 480));
    Picture8->setPixmap(xRayTubeIcon());
    Command2 = makeButton(this, "Command2", QString(), 10080, 5040, 520, 520, gothic);
    Command2->setIcon(QIcon(byeByeIcon()));
    Command2->setIconSize(QSize(32, 32));
    Command2->setToolTip(tr(" bye bye "));

    // Beside the standard layout: help under the exit button (and F1).
    HelpButton = addHelp(this, QString::fromLatin1(startWindowHelpPage), 709, 372);

    // Each language is named in its own words, so either can be found in the other.
    LanguageChoice = new QComboBox(this);
    LanguageChoice->setObjectName("LanguageChoice");
    // Each item carries its language code as data, which the handler below turns back into a
    // language, so the handler does not depend on the order of the items.
    LanguageChoice->addItem(QStringLiteral("日本語"), languageCode(InterfaceLanguage::japanese));
    LanguageChoice->addItem(QStringLiteral("English"), languageCode(InterfaceLanguage::english));
    // Index 1 is English and 0 Japanese, following the order of addItem above.
    LanguageChoice->setCurrentIndex(currentInterfaceLanguage() == InterfaceLanguage::english ? 1 : 0);
    LanguageChoice->setFont(proportionalGothicFont(9));
    LanguageChoice->setToolTip(tr("表示言語（選ぶとすぐに切り替わります）"));
    // Given in pixels directly, unlike the twips layout.
    LanguageChoice->setGeometry(640, 6, 88, 22);
    // activated fires only on a user's choice, not on the setCurrentIndex above, so the initial
    // selection changes nothing.
    connect(LanguageChoice, &QComboBox::activated, this, [this](int index) {
        const auto language = languageNamed(LanguageChoice->itemData(index).toString());
        // An unknown code, or the language already shown, is ignored.
        if (!language || *language == currentInterfaceLanguage())
            return;
        chosenLanguage_ = *language;
        changeLanguage_(*language);
    });
    VersionText = makeLabel(this, "VersionText", tr("バージョン %1").arg(QStringLiteral(ORVELL_VERSION)),
                            240, 5400, 3975, 240, proportionalGothicFont(9), QColor(96, 96, 96));

    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
}

Form1::~Form1() = default;

Form2* Form1::form2()
{
    // Made on the first request, and restoreSettings runs only then. Later calls return the same
    // window with whatever the user has changed.
    if (!form2_) {
        form2_ = std::make_unique<Form2>(this);
        form2_->restoreSettings();
    }
    return form2_.get();
}

Form3* Form1::form3()
{
    if (!form3_)
        form3_ = std::make_unique<Form3>();
    return form3_.get();
}

Form4* Form1::form4()
{
    if (!form4_) {
        // The callback makes the results window on demand through form3(), so the set-up window
        // never gets a second one.
        form4_ = std::make_unique<Form4>(this, [this] { return form3(); });
        form4_->restoreSettings();
        // Applied only when the set-up window is created; a later change to
        // directoryIsWorkingDirectory_ does not reach an existing one.
        form4_->setDirectoryIsWorkingDirectory(directoryIsWorkingDirectory_);
    }
    return form4_.get();
}

void Form1::Command3_Click()
{
    // The set-up window is reset before it is shown, then the start window hides but stays alive
    // for returning.
    form4()->resetForNewCalculation();
    form4()->show();
    hide();
}

void Form1::Command1_Click()
{
    form2()->resetResults();
    form2()->showFromStart();
    hide();
}

void Form1::Command2_Click() { endProgram_(); }

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the start window by its frame ends the program, like the " bye bye " button;
    // it stays on screen until the event loop has ended.
    event->ignore();
    endProgram_();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred on the first show only; later shows leave the window where the user put it.
    if (!centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
}
