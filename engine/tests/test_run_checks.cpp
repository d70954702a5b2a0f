// The checks of a run's conditions before the banner: refused values name joken.dat and the
// line they were read from; sound conditions pass.

#include "engine_state.h"
#include "interaction_data.h"
#include "io_error.h"
#include "joken_fixture.h"
#include "run_checks.h"
#include "run_conditions.h"
#include "run_sequence.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace orvcalc;
using orvell::IoError;

namespace {

// A whole engine run in the working directory with closed input: its status and console texts.
struct EngineRun {
    // The exit status of runEngine, with everything it wrote to standard output and standard
    // error.
    int status;
    std::string out, err;
};

EngineRun runEngineHere()
{
    auto state = std::make_unique<EngineState>();
    std::istringstream in;
    std::ostringstream out, err;
    // Empty input, captured output, and a clock that always answers a default time.
    Console console{in, out, err, [] { return ClockTime{}; }};
    const int status = runEngine(*state, console);
    return {status, out.str(), err.str()};
}

class RunChecks : public ::testing::Test {
protected:
    // The scratch directory becomes the working directory, so joken.dat and result.orv2 are read
    // and written in it.
    ScratchDirectory scratch{"run_checks", ScratchDirectory::Enter::yes};
    InteractionData data;
    JokenFixture fixture;

    void SetUp() override
    {
        // Copies the data files from the source tree, so loadInteractionData and the engine find
        // their inputs here.
        scratch.copyData(ORVELL_SOURCE_DIR);
        loadInteractionData(data);
        fixture.geometry[5] = "1.000E+05";
        for (int bin = 20; bin <= 240; ++bin) fixture.fluence[bin - 1] = 1.0e-2;
    }
    // The message of the first refusal, from reading or checking; "" when the run may go on.
    std::string refusalOf(const JokenFixture& joken)
    {
        // Binary mode keeps the fixture's line ends exactly as its text gives them.
        std::ofstream("joken.dat", std::ios::binary) << joken.text();
        try {
            // Reading and checking both sit inside the try, so a refusal from either is returned
            // as its message.
            checkRunConditions(readRunConditions("joken.dat"), data, "joken.dat");
        } catch (const IoError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(RunChecks, SoundConditionsPass)
{
    EXPECT_EQ(refusalOf(fixture), "");
    // A single point (no bowtie), a real bowtie, the largest accepted values.
    JokenFixture flat = fixture;
    // A point count of zero with one profile point on the axis: no bowtie.
    flat.pointCount = "000";
    flat.profile = {"000.0  00.2500"};
    EXPECT_EQ(refusalOf(flat), "");
    JokenFixture large = fixture;
    // 1e10 is the highest accepted history count and 999.9 the longest source distance the header
    // holds; 1.001E+10 and 1000.0 are refused below.
    large.geometry[5] = "1.000E+10";
    large.geometry[0] = "999.9";
    EXPECT_EQ(refusalOf(large), "");
    std::ofstream("bundled.dat") << std::ifstream(std::string(ORVELL_SOURCE_DIR) + "/data/joken.dat").rdbuf();
    EXPECT_NO_THROW(checkRunConditions(readRunConditions("bundled.dat"), data, "bundled.dat"));
}

TEST_F(RunChecks, RefusesWhatWouldGiveAWrongOrNoResultNamingTheLine)
{
    struct Case {
        const char* what;
        std::function<void(JokenFixture&)> change;
        const char* line; // the message names joken.dat and this line
        const char* says; // and holds this text
    };
    const Case cases[] = {
        {"result in another directory", [](JokenFixture& j) { j.resultName = "../x.orv2"; },
         "line 2", "holds a directory"},
        {"result over an input", [](JokenFixture& j) { j.resultName = "Mus.dat"; }, "line 2",
         "input file"},
        {"empty result name", [](JokenFixture& j) { j.resultName = "   "; }, "line 2", "empty"},
        {"source inside the phantom", [](JokenFixture& j) { j.geometry[0] = "015.0"; }, "line 3",
         "source-axis distance"},
        {"source next to the phantom", [](JokenFixture& j) { j.geometry[0] = "022.3"; }, "line 3",
         "above 22.3607"},
        {"source too far for the header", [](JokenFixture& j) { j.geometry[0] = "1000.0"; },
         "line 3", "found 1000"},
        {"no fan", [](JokenFixture& j) { j.geometry[1] = "000.0"; }, "line 4", "found 0"},
        {"negative cone", [](JokenFixture& j) { j.geometry[2] = "-01.0"; }, "line 5", "found -1"},
        {"negative flat length", [](JokenFixture& j) { j.geometry[3] = "-05.0"; }, "line 6",
         "found -5"},
        {"no thickness", [](JokenFixture& j) { j.geometry[4] = "000.0"; }, "line 7", "found 0"},
        {"infinite history count", [](JokenFixture& j) { j.geometry[5] = "1.000E+39"; }, "line 8",
         "found inf"},
        {"history count above the limit", [](JokenFixture& j) { j.geometry[5] = "1.001E+10"; },
         "line 8", "history count from 1 to 1e+10"},
        {"no history", [](JokenFixture& j) { j.geometry[5] = "0.000E+00"; }, "line 8", "found 0"},
        {"profile off the axis", [](JokenFixture& j) { j.profile[0] = "001.0  00.2500"; },
         "line 10", "distance 0 (the central ray)"},
        {"profile out of order", [](JokenFixture& j) { j.profile[2] = "005.0  00.5000"; },
         "line 12", "beyond the previous point's 5 cm"},
        {"profile written too wide", [](JokenFixture& j) { j.profile[1] = "-012.5  02.3456"; },
         "line 11", "running on into column 6"},
        {"filtration written too wide", [](JokenFixture& j) { j.profile[2] = "010.0  100.0000"; },
         "line 12", "running on into column 15"},
        {"bowtie far below the central ray", [](JokenFixture& j) {
             j.profile = {"000.0  02.0000", "005.0  00.0000", "010.0  02.0000"}; },
         "line 11", "weights above 1E+06"},
        {"negative fluence", [](JokenFixture& j) { j.fluence[29] = -1.0e-2; }, "line 42",
         "bin 30"},
        {"fluences summing to 0", [](JokenFixture& j) {
             j.fluence.assign(300, 0.0); j.fluence[29] = 1.0; j.fluence[30] = -1.0; },
         "line 43", "bin 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JokenFixture joken = fixture;
        c.change(joken);
        const std::string message = refusalOf(joken);
        // Every refusal must begin with the file name and its line, followed by a colon.
        EXPECT_EQ(message.rfind(std::string("read error: joken.dat, ") + c.line + ":", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

TEST_F(RunChecks, TheEngineRefusesBeforeItsBanner)
{
    JokenFixture inside = fixture;
    inside.geometry[0] = "015.0";
    std::ofstream("joken.dat", std::ios::binary) << inside.text();
    const EngineRun run = runEngineHere();
    EXPECT_EQ(run.status, 1);
    // The banner's "Monte Carlo" must not have been printed: the conditions are checked first.
    EXPECT_EQ(run.out.find("Monte Carlo"), std::string::npos);
    EXPECT_EQ(run.err.rfind("read error: joken.dat, line 3: ", 0), 0u) << run.err;
    // A refused run leaves no result behind.
    EXPECT_FALSE(std::filesystem::exists("result.orv2"));
}

TEST_F(RunChecks, AResultThatCannotBeCreatedStopsTheRunBeforeItsBanner)
{
    // A directory with the result's name makes opening the result fail, and that must also stop
    // the run before its banner.
    std::filesystem::create_directory("result.orv2"); // a directory in the way
    std::ofstream("joken.dat", std::ios::binary) << fixture.text();
    const EngineRun run = runEngineHere();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("Monte Carlo"), std::string::npos);
    EXPECT_EQ(run.err.rfind("open error: result.orv2: ", 0), 0u) << run.err;
}

} // namespace
