#pragma once
// Form1, the start window: the program's title, what a run needs, and the way to a new
// calculation, to the results and out of the program.

#include "interface_language.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class Form2;
class Form3;
class Form4;
class ShapeWidget;

class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // The other windows: single instances created on first use, hidden but never destroyed.
    Form2* form2();
    Form3* form3();
    Form4* form4();

    // What ending the program does (tests replace it); by default the event loop ends at once,
    // without any window's closing handler.
    void setProgramEnd(std::function<void()> end) { endProgram_ = std::move(end); }

    // What choosing another language does (tests replace it); by default the choice is
    // remembered and the event loop ends, so that main makes the windows anew in it.
    void setLanguageChange(std::function<void(InterfaceLanguage)> change)
    {
        changeLanguage_ = std::move(change);
    }
    // Started from the desktop menu: the set-up window's directory list moves the working
    // directory (see user_directory.h).
    void setDirectoryIsWorkingDirectory(bool follow) { directoryIsWorkingDirectory_ = follow; }

    // The language chosen in this window, when it differs from the one it was made in.
    std::optional<InterfaceLanguage> chosenLanguage() const { return chosenLanguage_; }

    QLabel* Label2;  // "Orvell-22", the program's name in red italics
    QLabel* Label11; // "レーストラック形断面の", first line of the phantom's description
    QLabel* Label12; // "軟部組織ファントム", second line of the phantom's description
    QLabel* Label1;  // "Ｘ線CT撮影時の被写体内線量分布計算", what the program computes
    QLabel* Label8;  // "（モンテカルロシミュレーション）", by which method
    QLabel* Label3;  // "以下のデータが必要です", heading of the list of what a run needs
    QLabel* Label4;  // "１．別ソフト Lumivane で作成された", item 1, first line
    QLabel* Label6;  // "線束内のＸ線スペクトル分布データファイル", item 1, second line
    QLabel* Label9;  // "２．焦点 - 回転中心間距離", item 2: the source-axis distance
    QLabel* Label5;  // "３．線束の大きさ（回転方向、体軸方向）", item 3: the beam size
    QLabel* Label10; // "（ノンヘリカル・コーンビーム CT を想定）", the kind of scan assumed
    ShapeWidget* Shape1; // red rounded frame around Label11 and Label12
    QLabel* Picture1; // the CT scanner
    QLabel* Picture8; // decorative icon
    QPushButton* Command1; // "結果検索"
    QPushButton* Command2; // " bye bye "
    QPushButton* Command3; // "新規計算"
    QPushButton* HelpButton; // "?": the user guide's page for this window (also F1)
    // Additions beside the standard layout: the language of the windows (top right) and the
    // program's version (bottom left, under the scanner).
    QComboBox* LanguageChoice;
    QLabel* VersionText;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    std::function<void()> endProgram_;
    std::function<void(InterfaceLanguage)> changeLanguage_;
    std::optional<InterfaceLanguage> chosenLanguage_;
    bool directoryIsWorkingDirectory_ = false;
    bool centred_ = false;
};
