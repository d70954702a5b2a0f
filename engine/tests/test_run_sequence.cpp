/*
 * Runs runEngine in a scratch working directory that holds the physics data and a joken.dat
 * written from a JokenFixture. Console wires in in-memory input and output streams and a scripted
 * clock, so the full transcript can be compared line by line. Other tests check that a missing or
 * empty input fails before the banner with one error line, and that the built program reaches its
 * final line when its standard input is closed. The last test checks clockLine and progressLine on
 * their own.
 */
#include "engine_state.h"
#include "joken_fixture.h"
#include "run_sequence.h"

#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace orvcalc;

namespace fs = std::filesystem;

namespace {

// Splits on '\n' only; a final newline adds no empty element, and any '\r' stays in the line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// A scratch working directory holding the physics data files and a joken.dat.
class RunSequenceTest : public ::testing::Test {
protected:
    // The tests run inside this directory, which writeJoken's relative "joken.dat" and the
    // relative transcript path rely on.
    ScratchDirectory scratch{"run_sequence", ScratchDirectory::Enter::yes};
    JokenFixture fixture;

    void SetUp() override
    {
        scratch.copyData(ORVELL_SOURCE_DIR);
        fixture.geometry[5] = "1.000E+05"; // enough photons through the reference window
        // Bins 20 to 280 are positive, so the top bin becomes 281, the upper end of every progress
        // line.
        for (int bin = 20; bin <= 280; ++bin) fixture.fluence[bin - 1] = 1.0e-2;
    }
    void writeJoken(const std::string& text) { std::ofstream("joken.dat", std::ios::binary) << text; }

    int run(const std::string& input, std::string& out, std::string& err)
    {
        // Each run gets a new EngineState, so a run never sees state left by an earlier one.
        auto state = std::make_unique<EngineState>();
        std::istringstream in(input);
        std::ostringstream outStream, errStream;
        // The first clock call returns the start time and every later call returns the finish
        // time.
        int tick = 0;
        Console console{in, outStream, errStream, [&tick] {
                            // 9:05:07 at the start, 14:05:09 at the finish.
                            return tick++ == 0 ? ClockTime{9, 5, 7, 42} : ClockTime{14, 5, 9, 0};
                        }};
        int status = runEngine(*state, console);
        out = outStream.str();
        err = errStream.str();
        return status;
    }
};

TEST_F(RunSequenceTest, PrintsTheTranscriptLineForLine)
{
    writeJoken(fixture.text());
    std::string out, err;
    // The input text is never echoed; the two newlines answer the start and finish prompts.
    ASSERT_EQ(run("typed text is ignored\n\n", out, err), 0) << err;
    std::vector<std::string> lines = linesOf(out);

    // Bins 10 to 281 give 272 progress lines per pass over nine passes, so the total is 6 + 9·272
    // + 9 = 2463 lines.
    const int bins = 281 - 10 + 1;
    ASSERT_EQ(lines.size(), 6u + 9u * bins + 9u);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1], " <<< Monte Carlo Simulation >>>");
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[3], "  ---  Push Enter key to start  ---");
    EXPECT_EQ(lines[4], " Start time = 9: 5: 7");
    EXPECT_EQ(lines[5], " ");
    EXPECT_EQ(lines[6], "(1/9)    10/281");
    EXPECT_EQ(lines[6 + bins - 1], "(1/9)   281/281");
    EXPECT_EQ(lines[6 + 9 * bins - 1], "(9/9)   281/281");
    std::vector<std::string> closing(lines.end() - 9, lines.end());
    EXPECT_EQ(closing, (std::vector<std::string>{
                           " ", " Start time = 9: 5: 7", " ", " Finish time =14: 5: 9", " ",
                           "  -- Simulation result were saved --",
                           "  ---  Push Enter key to finish  ---", " ",
                           "Stop - Program terminated."}));
}

TEST_F(RunSequenceTest, FailsBeforeTheBannerWithOneLine)
{
    std::string out, err;
    // Empty input and no joken.dat: status 1, no banner, and exactly one error line.
    EXPECT_EQ(run("", out, err), 1); // no joken.dat
    EXPECT_EQ(out.find("Monte Carlo"), std::string::npos);
    EXPECT_EQ(err.rfind("open error: joken.dat: ", 0), 0u) << err;
    EXPECT_EQ(linesOf(err).size(), 1u);

    // out and err are overwritten by each run, so this case is checked on its own output.
    JokenFixture empty = fixture;
    empty.fluence.assign(300, 0.0);
    writeJoken(empty.text());
    EXPECT_EQ(run("", out, err), 1);
    EXPECT_EQ(out.find("Monte Carlo"), std::string::npos);
    EXPECT_NE(err.find("joken.dat: the spectrum is empty"), std::string::npos) << err;
}

TEST_F(RunSequenceTest, EngineRunsToItsEndWithInputClosed)
{
    writeJoken(fixture.text());
    // The program path is quoted for the shell, and stdin comes from /dev/null, so both Enter
    // prompts read end of file; the program must still finish and exit with status 0.
    const std::string command = std::string("'") + ORVCALC_PATH + "' < /dev/null > transcript.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream transcript("transcript.txt");
    std::stringstream text;
    text << transcript.rdbuf();
    std::vector<std::string> lines = linesOf(text.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Stop - Program terminated.");
}

TEST(RunSequenceFormat, ClockAndProgressLines)
{
    // Hours, minutes and seconds are each two columns padded with a blank, and they follow the
    // label directly: 14, 5, 9 gives "14: 5: 9".
    EXPECT_EQ(clockLine(" Start time =", {14, 5, 9, 0}), " Start time =14: 5: 9");
    EXPECT_EQ(clockLine(" Finish time =", {0, 0, 0, 0}), " Finish time = 0: 0: 0");
    // The pass is printed as "(p/9)", the bin is right-aligned in six columns, and the top bin
    // follows the slash.
    EXPECT_EQ(progressLine(1, 10, 281), "(1/9)    10/281");
    EXPECT_EQ(progressLine(9, 150, 150), "(9/9)   150/150");
}

} // namespace
