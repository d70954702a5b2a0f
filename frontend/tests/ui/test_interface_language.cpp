// The windows in Japanese and in English: which language is chosen, every visible text
// present and inside its place in each window (measured with the font's metrics), a few key
// texts, no Japanese left in the English windows and messages, and the render mode in both.

#include "ui_test_support.h"

#include "result_file_text.h"

#include "file_list.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "interface_language.h"
#include "summary_dialog.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

// Runs under Qt Test, which calls the private slots of one test object in order, each `_data` slot
// feeding rows to the slot of the same name. The scratch working directory and its two input files
// are made once in initTestCase and read by bare name. Each test gets a fresh MessageRecorder from
// init, builds its Form1 through use(), and reaches the other windows by calling the forms' click
// handlers in openWindow. cleanup drops Form1 before the recorder and puts Japanese back. The
// render test runs the built program as a child process instead. The metatype declaration lets
// InterfaceLanguage serve as a QTest column and a QFETCH type.
Q_DECLARE_METATYPE(InterfaceLanguage)

namespace {

// Hiragana, katakana, the CJK ideographs and punctuation, and the full-width forms.
bool hasJapanese(const QString& text)
{
    // Each UTF-16 unit is checked on its own and one hit is enough: "Close" gives false, while the
    // first unit of "日本語" lies in 0x4E00–0x9FFF and gives true.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text a person can read on a widget or one of its actions.
QStringList readableTexts(QWidget* widget)
{
    // The tooltip is always added, even when empty; an empty string never holds Japanese, so it
    // passes the check.
    QStringList texts{widget->toolTip()};
    if (widget->isWindow())
        texts << widget->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        texts << box->placeholderText();
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        texts << spin->suffix();
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int c = 0; c < table->columnCount(); ++c)
            texts << table->horizontalHeaderItem(c)->text();
        for (int r = 0; r < table->rowCount(); ++r) {
            texts << table->verticalHeaderItem(r)->text();
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->item(r, c))
                    texts << table->item(r, c)->text();
        }
    }
    // Actions carry the texts of menu and toolbar entries, so those are checked with the widget.
    for (QAction* action : widget->actions())
        texts << action->text() << action->toolTip();
    return texts;
}

// A text drawn in `font` fits `room` pixels (each line of it).
bool fits(const QFont& font, const QString& text, int room)
{
    const QFontMetrics metrics(font);
    // Each line is measured on its own, so the widest line decides: "Start\nsimulation" fits 80
    // pixels only if both lines advance at most 80.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (metrics.horizontalAdvance(line) > room)
            return false;
    return true;
}

} // namespace

class TestInterfaceLanguage : public QObject {
    Q_OBJECT
private:
    // Lives for the whole run; reset only in cleanupTestCase.
    std::unique_ptr<ScratchWorkingDirectory> work;
    // Made anew in init, so each test sees only its own messages.
    std::unique_ptr<MessageRecorder> recorder;
    // The current test's start window; resetting it in cleanup destroys it and the windows it
    // reached.
    std::unique_ptr<Form1> start;

    // Applies the language before constructing Form1, so the window is built while that language
    // is in force; the empty program-end callback keeps whatever Form1 runs at its end from doing
    // anything.
    void use(InterfaceLanguage language)
    {
        QVERIFY(applyInterfaceLanguage(language, QCoreApplication::applicationDirPath()));
        start = std::make_unique<Form1>();
        start->setProgramEnd([] {});
        start->show();
    }

    // The window of the row, in the state where most of its texts show.
    QWidget* openWindow(const QString& name)
    {
        // Form1 is returned as built; the other names are reached by clicks from it, and nullptr
        // comes back when a file cannot be selected, which callers check.
        if (name == "Form1")
            return start.get();
        if (name == "Form4") {
            // Command3 on Form1 opens Form4; choosing spec01.csv and pressing Command1 brings it
            // to the state the rows check.
            start->Command3_Click();
            Form4* setUp = start->form4();
            if (!setUp->File1->selectFile("spec01.csv"))
                return nullptr;
            setUp->File1_Click();
            setUp->Command1_Click();
            return setUp;
        }
        if (name == "Form3") {
            // Form3 is reached only through Form4's Command4.
            start->Command3_Click();
            start->form4()->Command4_Click();
            return start->form3();
        }
        // Every other name, "Form2" and "SummaryDialog" alike, goes this way: Command1 opens
        // Form2, sample.orv2 is loaded and Command14 pressed; the dialog is then shown from Form2
        // and its Summary member returned.
        start->Command1_Click();
        Form2* results = start->form2();
        if (!results->chooseFile("sample.orv2"))
            return nullptr;
        results->Command14_Click();
        if (name == "Form2")
            return results;
        results->showSummary();
        return results->Summary;
    }

    // Gives the same code as languageCode, "ja" or "en" as the rows below compare.
    static QString languageName(InterfaceLanguage language) { return languageCode(language); }

private slots:
    void initTestCase()
    {
        work = std::make_unique<ScratchWorkingDirectory>();
        // Both inputs are written once here and every test picks them by bare name.
        work->write("spec01.csv", spectrum_test::spectrumText(3, spectrum_test::Shape::RowPerLine, "comment"));
        work->write("sample.orv2", result_fixture::resultText());
    }
    void cleanupTestCase() { work.reset(); }
    void init() { recorder = std::make_unique<MessageRecorder>(); }
    void cleanup()
    {
        start.reset();
        recorder.reset();
        // Putting Japanese back means the next test begins from the default language; the result
        // of the call is not checked here.
        applyInterfaceLanguage(InterfaceLanguage::japanese, QCoreApplication::applicationDirPath());
    }

    void theLanguageIsChosenInOrder_data()
    {
        // "-" marks an absent option because an empty string is its own case, the empty --lang of
        // the last row.
        QTest::addColumn<QString>("commandLine"); // "-": --lang not given
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nothing: Japanese") << "-" << "" << "" << "ja";
        QTest::newRow("remembered") << "-" << "" << "en" << "en";
        QTest::newRow("environment over remembered") << "-" << "ja" << "en" << "ja";
        QTest::newRow("command line over both") << "en" << "ja" << "ja" << "en";
        QTest::newRow("locale-style names") << "-" << "en_GB.UTF-8" << "" << "en";
        QTest::newRow("an unknown name is passed over") << "fr" << "xx" << "en" << "en";
        QTest::newRow("an empty --lang is passed over") << "" << "EN" << "" << "en";
    }
    // The rows rank command line over environment over remembered, with Japanese last; e.g. "fr",
    // "xx" and "en" give "en", since both unknown names are skipped, and "EN" and "en_GB.UTF-8"
    // both read as English.
    void theLanguageIsChosenInOrder()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, environment);
        QFETCH(QString, remembered);
        QFETCH(QString, chosen);
        LanguageSources sources;
        // commandLine and remembered stay unset for "-" and empty values, while environment is
        // always set, even to "".
        if (commandLine != "-")
            sources.commandLine = commandLine;
        sources.environment = environment;
        if (!remembered.isEmpty())
            sources.remembered = remembered;
        QCOMPARE(languageCode(chooseInterfaceLanguage(sources)), chosen);
    }

    void theLanguageOptionIsTakenOut_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("value"); // "-": none
        QTest::newRow("none") << QStringList{"Orvell-22"} << QStringList{"Orvell-22"} << "-";
        QTest::newRow("separate") << QStringList{"Orvell-22", "--lang", "en"} << QStringList{"Orvell-22"} << "en";
        QTest::newRow("joined, among render options")
            << QStringList{"Orvell-22", "--render", "r.orv2", "--lang=ja", "--out", "p.png"}
            << QStringList{"Orvell-22", "--render", "r.orv2", "--out", "p.png"} << "ja";
        QTest::newRow("without a value") << QStringList{"Orvell-22", "--lang"} << QStringList{"Orvell-22"} << "";
    }
    void theLanguageOptionIsTakenOut()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, kept);
        QFETCH(QString, value);
        // The QByteArrays own the bytes; argv takes their pointers only after this loop, so no
        // later push_back can move what argv points at.
        std::vector<QByteArray> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        std::optional<QString> taken;
        // The returned list ends in nullptr as argv does, so the texts are read up to the last
        // element, not including it.
        const std::vector<char*> left = withoutLanguageOption(static_cast<int>(argv.size()), argv.data(), taken);
        QCOMPARE(left.back(), nullptr);
        QStringList leftTexts;
        for (std::size_t i = 0; i + 1 < left.size(); ++i)
            leftTexts << QString::fromLocal8Bit(left[i]);
        QCOMPARE(leftTexts, kept);
        // A missing option reads as "-"; "--lang" with nothing after it is taken with an empty
        // value.
        QCOMPARE(taken.value_or("-"), value);
    }

    void everyTextShowsAndFits_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("window");
        // Two languages by five windows make ten rows, named like "Form4 en".
        for (InterfaceLanguage language : {InterfaceLanguage::japanese, InterfaceLanguage::english})
            for (const char* window : {"Form1", "Form4", "Form2", "Form3", "SummaryDialog"})
                QTest::addRow("%s %s", window, qPrintable(languageCode(language))) << language << QString(window);
    }
    void everyTextShowsAndFits()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, window);
        use(language);
        QWidget* shown = openWindow(window);
        QVERIFY(shown && shown->isVisible());
        QVERIFY(!shown->windowTitle().trimmed().isEmpty());
        // findChildren searches the whole tree but leaves out the window itself, whose title was
        // checked above.
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // The toolkit's own parts (a table's corner button, scroll bars) have no names.
            if (!widget->isVisibleTo(shown) || name.isEmpty() || name.startsWith("qt_"))
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A label showing a picture has no text to measure.
                if (!label->pixmap().isNull())
                    continue;
                QVERIFY2(!label->text().trimmed().isEmpty(), qPrintable(name));
                // A wrapped text has the height of all its lines; any other, the width of each.
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
                else
                    QVERIFY2(fits(label->font(), label->text(), label->contentsRect().width() + 1),
                             qPrintable(name + ": " + label->text()));
                // Only labels that carry a valid layoutBox property get this check; the others
                // give an invalid rect.
                const QRect box = label->property("layoutBox").toRect();
                if (box.isValid()) {
                    // The text keeps to the place the layout gives it (it may be set narrower).
                    const int room = box.width() + 2;
                    QVERIFY2(fits(label->font(), label->text(), room), qPrintable(name + ": " + label->text()));
                    // The label may sit up to one pixel left of its box and reach two pixels past
                    // its right edge.
                    QVERIFY2(label->x() >= box.left() - 1 && label->geometry().right() <= box.right() + 2,
                             qPrintable(name + ": " + label->text()));
                    // English keeps the letters' own shapes: at most a little narrower.
                    if (language == InterfaceLanguage::english)
                        QVERIFY2(label->font().stretch() == 0 || label->font().stretch() >= 85,
                                 qPrintable(name + " is squeezed: " + label->text()));
                }
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // A button may have only an icon and no text.
                QVERIFY2(!button->text().trimmed().isEmpty() || !button->icon().isNull(), qPrintable(name));
                // A radio button keeps 20 pixels for its indicator, other buttons 6: a 100-pixel
                // radio button leaves its text 80.
                const int room = qobject_cast<QRadioButton*>(button) ? button->width() - 20 : button->width() - 6;
                QVERIFY2(fits(button->font(), button->text(), room), qPrintable(name + ": " + button->text()));
            }
            // Nothing reaches out of its parent.
            if (!widget->isWindow() && widget->parentWidget() && !qobject_cast<QMenu*>(widget)) {
                const QRect inside = widget->parentWidget()->rect();
                // Children of scroll areas and their viewports may be larger than what shows, and
                // menus are popups, so these are let through.
                QVERIFY2(inside.contains(widget->geometry()) || widget->parentWidget()->inherits("QAbstractScrollArea")
                             || widget->parentWidget()->objectName() == "qt_scrollarea_viewport",
                         qPrintable(name));
            }
        }
    }

    void keyTexts_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const auto ja = InterfaceLanguage::japanese;
        const auto en = InterfaceLanguage::english;
        QTest::newRow("ja new run") << ja << "Form1" << "Command3" << "新規計算";
        QTest::newRow("en new run") << en << "Form1" << "Command3" << "New run";
        // ORVELL_VERSION is joined to the literal before it, so it has to be a string literal.
        QTest::newRow("ja version") << ja << "Form1" << "VersionText" << "バージョン " ORVELL_VERSION;
        QTest::newRow("en version") << en << "Form1" << "VersionText" << "Version " ORVELL_VERSION;
        QTest::newRow("ja graphs") << ja << "Form4" << "Command1" << "OK,  グラフ表示";
        QTest::newRow("en graphs") << en << "Form4" << "Command1" << "OK,  show graphs";
        QTest::newRow("ja start") << ja << "Form4" << "Command3" << "シミュレーション スタート";
        QTest::newRow("en start") << en << "Form4" << "Command3" << "Start simulation";
        QTest::newRow("ja hint") << ja << "Form2" << "Label33" << "マウスを動かすと";
        QTest::newRow("en hint") << en << "Form2" << "Label32" << "Move the mouse over";
        QTest::newRow("en map title stays") << en << "Form2" << "Label27" << "Primary dose";
        QTest::newRow("en phantom close") << en << "Form3" << "Command1" << "Close";
    }
    void keyTexts()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        use(language);
        QWidget* shown = openWindow(window);
        QVERIFY(shown);
        // Found by object name anywhere under the window; anything that is not a label is read as
        // a button.
        QWidget* widget = shown->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
    }

    void noJapaneseInTheEnglishWindows()
    {
        use(InterfaceLanguage::english);
        // One Form1 serves all five windows, so each openWindow clicks again on the same start
        // window.
        for (const char* window : {"Form1", "Form4", "Form3", "Form2", "SummaryDialog"}) {
            QWidget* shown = openWindow(window);
            QVERIFY(shown);
            QList<QWidget*> widgets = shown->findChildren<QWidget*>();
            // The window itself is added so that its title is checked as well.
            widgets.prepend(shown);
            for (QWidget* widget : widgets) {
                // The user's own data (a file's comment, the names in the file lists) is no
                // text of the program.
                if (widget->objectName() == "Text6" && window == QLatin1String("Form4"))
                    continue;
                QStringList texts = readableTexts(widget);
                // Only the item whose data is "ja" is let through; the others' names must be free
                // of Japanese.
                if (auto* choice = qobject_cast<QComboBox*>(widget)) {
                    // The language list names each language in its own words: Japanese as
                    // "日本語", so that a Japanese reader finds it in the English window.
                    for (int i = 0; i < choice->count(); ++i)
                        if (choice->itemData(i).toString() != "ja")
                            texts << choice->itemText(i);
                }
                for (const QString& text : texts)
                    QVERIFY2(!hasJapanese(text), qPrintable(widget->objectName() + ": " + text));
            }
        }
    }

    void theMessagesFollowTheLanguage_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ja") << InterfaceLanguage::japanese << "ファイルが選択されていません";
        QTest::newRow("en") << InterfaceLanguage::english << "No file has been selected";
    }
    void theMessagesFollowTheLanguage()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, expected);
        use(language);
        start->Command3_Click();
        Form4* setUp = start->form4();
        // With no file chosen, Command1 leaves its message as the newest one the recorder holds.
        setUp->Command1_Click(); // no file chosen
        QVERIFY(!recorder->messages.empty());
        QCOMPARE(recorder->messages.back().text, expected);
        // A refusal at start: the window's message and the core's reason, both in the language.
        QVERIFY(setUp->File1->selectFile("spec01.csv"));
        setUp->File1_Click();
        setUp->Command1_Click();
        // This depends on 0.5 in Text4 being refused when Command3 starts the run, which gives a
        // message with a detail.
        setUp->Text4->setText("0.5");
        setUp->Command3_Click();
        const Message& refusal = recorder->messages.back();
        QVERIFY(!refusal.detail.isEmpty());
        const bool english = language == InterfaceLanguage::english;
        // Both texts hold Japanese exactly when the language is Japanese.
        QCOMPARE(hasJapanese(refusal.text), !english);
        QCOMPARE(hasJapanese(refusal.detail), !english);
    }

    void theLanguageChoiceIsRememberedAndMakesTheWindowsAnew()
    {
        use(InterfaceLanguage::japanese);
        std::optional<InterfaceLanguage> asked;
        start->setLanguageChange([&asked](InterfaceLanguage language) { asked = language; });
        QCOMPARE(start->LanguageChoice->currentText(), "日本語");
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand; index 1 is
        // English, as the next checks show.
        start->LanguageChoice->setCurrentIndex(1);
        emit start->LanguageChoice->activated(1);
        QVERIFY(asked && *asked == InterfaceLanguage::english);
        QVERIFY(start->chosenLanguage() && *start->chosenLanguage() == InterfaceLanguage::english);

        // The program's own change remembers the choice and ends the event loop.
        start = std::make_unique<Form1>();
        start->setProgramEnd([] {});
        // The first timer fires once exec starts; the second ends the loop with 1 after five
        // seconds, so a handler that never ends the loop fails the compare below and does not hang
        // the test.
        QTimer::singleShot(0, [this] { emit start->LanguageChoice->activated(1); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // Read back from the settings under the scratch XDG_CONFIG_HOME that main sets.
        QCOMPARE(rememberedLanguage(QSettings("Orvell", "Orvell-22")).toString(), "en");
    }

    void theDistanceBoxStandsInTheGapOfItsLabel_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::newRow("ja") << InterfaceLanguage::japanese;
        QTest::newRow("en") << InterfaceLanguage::english;
    }
    void theDistanceBoxStandsInTheGapOfItsLabel()
    {
        QFETCH(InterfaceLanguage, language);
        use(language);
        auto* results = qobject_cast<Form2*>(openWindow("Form2"));
        QVERIFY(results);
        const QString text = results->Label36->text();
        const QFontMetrics metrics(results->Label36->font());
        // The gap is three or more spaces, ideographic space U+3000 included, and "mm" must follow
        // it: in "Distance   mm" the gap starts at 8 and "mm" at 11.
        const int gapStart = text.indexOf(QRegularExpression("[\\s\\x{3000}]{3,}"));
        const int gapEnd = text.indexOf("mm");
        QVERIFY(gapStart > 0 && gapEnd > gapStart);
        const int labelLeft = results->Label36->x();
        // The words before the gap end left of the box, "mm" starts right of it.
        QVERIFY(labelLeft + metrics.horizontalAdvance(text.left(gapStart)) <= results->Text6->x());
        QVERIFY(labelLeft + metrics.horizontalAdvance(text.left(gapEnd)) >= results->Text6->geometry().right());
    }

    void theRenderModeDrawsInTheLanguage()
    {
        // Both runs write the same output file, so each picture is loaded before the next run.
        const QString result = work->path() + "/sample.orv2";
        QImage pictures[2];
        int i = 0;
        for (const QStringList& language : {QStringList{"--lang", "ja"}, QStringList{"--lang", "en"}}) {
            QProcess process;
            process.start(QStringLiteral(ORVELL_BIN_DIR "/Orvell-22"),
                          QStringList{"--render", result, "--out", work->path() + "/render.png"} + language);
            // Each run may take up to 60 seconds and must end with code 0.
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 0);
            pictures[i++] = QImage(work->path() + "/render.png");
        }
        QCOMPARE(pictures[0].size(), pictures[1].size());
        // The maps are the same; the hint labels at the bottom left (Label32 at 32, 608) differ.
        QCOMPARE(pictures[0].copy(216, 8, 400, 350), pictures[1].copy(216, 8, 400, 350));
        // These two regions must not match, so the texts drawn there come out differently in the
        // two languages.
        QVERIFY(pictures[0].copy(30, 605, 170, 70) != pictures[1].copy(30, 605, 170, 70));
        // ORVELL_LANG chooses English too.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only ORVELL_LANG picks the language here; no --lang is passed, yet the picture must
        // equal the English one.
        environment.insert("ORVELL_LANG", "en");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORVELL_BIN_DIR "/Orvell-22"),
                      QStringList{"--render", result, "--out", work->path() + "/render-env.png"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QImage(work->path() + "/render-env.png"), pictures[1]);
    }
};

int main(int argc, char* argv[])
{
    // The remembered language goes to a scratch settings file, never the user's.
    ScratchDirectory settings;
    // Set before QApplication exists so that QSettings uses the scratch path; the child processes
    // of the render test inherit it too.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings.path().string()));
    QApplication application(argc, argv);
    applyProgramStyle();
    // Windows are closed between tests; without this, closing the last one would quit the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    TestInterfaceLanguage test;
    // Runs every slot of the test object in order, with argc and argv passed on as Qt Test
    // options.
    return QTest::qExec(&test, argc, argv);
}
#include "test_interface_language.moc"
