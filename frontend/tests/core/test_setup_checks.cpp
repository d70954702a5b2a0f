// The set-up window's checks before joken.dat is written: the refusals in their order, on the
// values as joken.dat carries them, and the warning for a phantom larger than the dose grid.

#include "setup_checks.h"

#include <gtest/gtest.h>

namespace {

// problemWord is matched as a substring of the refusal's text, so one distinctive word per case is
// enough.
struct Case {
    const char* label;
    SetupInputs inputs;
    const char* problemWord; // nullptr: accepted; otherwise a word the refusal must hold
};

// Fills in a spectrum file and a result name before applying the change, so the defaults case is
// accepted and each other case is judged on the field it changes. Captureless lambdas convert to
// this function pointer.
SetupInputs with(void (*change)(SetupInputs&))
{
    SetupInputs inputs;
    inputs.spectrumFileName = "spec01.csv";
    inputs.resultName = "spec01";
    change(inputs);
    return inputs;
}

} // namespace

// Values are judged as they will be written, after rounding. Rotation 999.95 rounds past 999.9 and
// is refused. Phantom a = -0.04 rounds to 0 and passes, while b = 0.04 rounds to 0 and is refused
// because b must exceed 0. Text with a cm suffix is accepted, and 1e400, beyond a double, is
// reported as out of range.
TEST(SetupChecks, RefusesWhatTheConditionsFileOrTheRunCannotHold)
{
    // Histories are rounded to four significant figures. 1.0004e10 becomes 1.000E+10 and passes;
    // 1.0006e10 becomes 1.001E+10 and is refused with the limit 1.0E+10; 0.9996 stays below one.
    // Against the 20 × 20 phantom the refusal quotes 22.36 cm, so SAD 22.3 is refused and 22.4
    // accepted. With both beam sizes wrong, the body-axis refusal is the one returned.
    const Case cases[] = {
        {"defaults", with([](SetupInputs&) {}), nullptr},
        // The two original checks, on the typed numbers, body axis first.
        {"rotation 10, body 1", with([](SetupInputs& i) { i.beamSizeRotation = "10"; i.beamSizeBodyAxis = "1"; }), nullptr},
        {"rotation 9.99", with([](SetupInputs& i) { i.beamSizeRotation = "9.99"; }), "回転方向"},
        {"rotation abc", with([](SetupInputs& i) { i.beamSizeRotation = "abc"; }), "回転方向"},
        {"body 0.9", with([](SetupInputs& i) { i.beamSizeBodyAxis = "0.9"; }), "体軸方向"},
        {"both wrong", with([](SetupInputs& i) { i.beamSizeRotation = "9.9"; i.beamSizeBodyAxis = "0.5"; }), "体軸方向"},
        {"10cm and 1cm", with([](SetupInputs& i) { i.beamSizeRotation = "10cm"; i.beamSizeBodyAxis = "1cm"; }), nullptr},
        // Geometry above the header's five characters, after the pattern's rounding.
        {"rotation 999.9", with([](SetupInputs& i) { i.beamSizeRotation = "999.9"; i.sourceAxisDistance = "999"; }), nullptr},
        {"rotation 999.95", with([](SetupInputs& i) { i.beamSizeRotation = "999.95"; }), "999.9 cm"},
        {"body axis 1000", with([](SetupInputs& i) { i.beamSizeBodyAxis = "1000"; }), "体軸方向"},
        {"body axis 1e400", with([](SetupInputs& i) { i.beamSizeBodyAxis = "1e400"; }), "範囲外"},
        {"a 1000", with([](SetupInputs& i) { i.phantomFlatLength = "1000"; }), "a は"},
        {"b 1000", with([](SetupInputs& i) { i.phantomThickness = "1000"; }), "b は"},
        {"SAD 1000", with([](SetupInputs& i) { i.sourceAxisDistance = "1000"; }), "999.9 cm"},
        {"SAD 999.96", with([](SetupInputs& i) { i.sourceAxisDistance = "999.96"; }), "焦点"},
        // The phantom's size and the source outside it.
        {"a 0 (round)", with([](SetupInputs& i) { i.phantomFlatLength = "0"; }), nullptr},
        {"a -0.1", with([](SetupInputs& i) { i.phantomFlatLength = "-0.1"; }), "0 cm 以上"},
        {"a -0.04 writes 0", with([](SetupInputs& i) { i.phantomFlatLength = "-0.04"; }), nullptr},
        {"b 0", with([](SetupInputs& i) { i.phantomThickness = "0"; }), "b は 0 cm より大きく"},
        {"b 0.04 writes 0", with([](SetupInputs& i) { i.phantomThickness = "0.04"; }), "b は"},
        {"b abc", with([](SetupInputs& i) { i.phantomThickness = "abc"; }), "b は"},
        {"SAD 15 inside 20 x 20", with([](SetupInputs& i) { i.sourceAxisDistance = "15"; }), "22.36 cm"},
        {"SAD 22.3", with([](SetupInputs& i) { i.sourceAxisDistance = "22.3"; }), "焦点がファントムの外"},
        {"SAD 22.4", with([](SetupInputs& i) { i.sourceAxisDistance = "22.4"; }), nullptr},
        {"SAD abc", with([](SetupInputs& i) { i.sourceAxisDistance = "abc"; }), "焦点"},
        // The history count, as "0.000E+00" writes it.
        {"histories 1", with([](SetupInputs& i) { i.historyCount = "1"; }), nullptr},
        {"histories 1e10", with([](SetupInputs& i) { i.historyCount = "1e10"; }), nullptr},
        {"histories 1.0004e10", with([](SetupInputs& i) { i.historyCount = "1.0004e10"; }), nullptr},
        {"histories 1.0006e10", with([](SetupInputs& i) { i.historyCount = "1.0006e10"; }), "1.0E+10"},
        {"histories empty", with([](SetupInputs& i) { i.historyCount = ""; }), "ヒストリー数"},
        {"histories 0.9996", with([](SetupInputs& i) { i.historyCount = "0.9996"; }), "ヒストリー数"},
        {"histories 1e39", with([](SetupInputs& i) { i.historyCount = "1.000E+39"; }), "ヒストリー数"},
        {"histories 1e400", with([](SetupInputs& i) { i.historyCount = "1e400"; }), "範囲外"},
        // The result name: a plain file name that is no input of the run.
        {"name empty", with([](SetupInputs& i) { i.resultName = ""; }), "空です"},
        {"name with a directory", with([](SetupInputs& i) { i.resultName = "../x"; }), "../x.orv2"},
        {"absolute name", with([](SetupInputs& i) { i.resultName = "/tmp/x"; }), "使えません"},
        {"name with blanks", with([](SetupInputs& i) { i.resultName = "run one"; }), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // setupInputProblem returns at most one problem, so each case expects a single word.
        const auto problem = setupInputProblem(c.inputs);
        if (!c.problemWord) {
            // problem->text() is evaluated only when the expectation fails, that is when a problem
            // exists.
            EXPECT_FALSE(problem.has_value()) << problem->text();
            continue;
        }
        // ASSERT_TRUE returns from the whole test, so a missing refusal skips the cases after it.
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->text().find(c.problemWord), std::string::npos) << problem->text();
    }
}

TEST(SetupChecks, ARefusedNameListsTheInputFiles)
{
    SetupInputs inputs;
    // A name with a directory part is refused, and the message lists each of the run's four input
    // files by name.
    inputs.resultName = "x/y";
    const auto problem = setupInputProblem(inputs);
    ASSERT_TRUE(problem.has_value());
    for (const char* input : {"joken.dat", "ICRUSoft.dat", "AirMUtr.dat", "Mus.dat"})
        EXPECT_NE(problem->text().find(input), std::string::npos) << problem->text();
}

TEST(SetupChecks, WarnsWhenThePhantomOutgrowsTheDoseGrid)
{
    struct Warning {
        const char* a;
        const char* b;
        bool warned;
    };
    // 20 × 20, 30 × 10 and b = 20.04 stay quiet. Raising either side to 20.1 warns, even with a =
    // 0, and the warning quotes the grid's extent.
    for (const Warning& w : {Warning{"20", "20", false}, Warning{"30", "10", false},
                             Warning{"20", "20.04", false}, Warning{"20.1", "20", true},
                             Warning{"10", "20.1", true}, Warning{"0", "20.1", true}}) {
        SetupInputs inputs;
        inputs.phantomFlatLength = w.a;
        inputs.phantomThickness = w.b;
        const auto warning = setupInputWarning(inputs);
        EXPECT_EQ(warning.has_value(), w.warned) << w.a << " x " << w.b;
        if (warning) {
            EXPECT_NE(warning->text().find("±200 mm × ±100 mm"), std::string::npos) << warning->text();
        }
    }
}
