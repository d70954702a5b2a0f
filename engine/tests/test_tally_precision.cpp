// The 32-bit tallies and their double-precision shadows: a stalled float sum is detected and
// the result is normalised with the true sums; a sound run keeps the 32-bit arithmetic.

#include "dose_grid.h"
#include "fixtures/simulation/score_at_once.h"
#include "engine_state.h"
#include "joken_fixture.h"
#include "normalisation.h"
#include "run_sequence.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>

using namespace orvcalc;

namespace {

TEST(TallyPrecision, AStalledCellIsNormalisedWithItsDoubleSum)
{
    auto grid = std::make_unique<DoseGrid>();
    const int hot = DoseGrid::offset(1, 1, 1, 1);
    const int quiet = DoseGrid::offset(2, 7, 3, 9);
    // 2^24 in a float: adding 0.9 rounds back to 2^24, every time.
    scoreDeposit(*grid, 1, 0.0f, 0.0f, 0.0f, 16777216.0);
    for (int i = 0; i < 100000; ++i) scoreDeposit(*grid, 1, 0.05f, 0.2f, 0.05f, 0.9);
    scoreDeposit(*grid, 2, 0.65f, 1.2f, 0.85f, 3.5);
    EXPECT_EQ(grid->cells[hot], 16777216.0f);
    EXPECT_NEAR(grid->shadowCells[hot], 16777216.0 + 90000.0, 1e-3);

    const float kermaSum = 1000.0f;
    TallyDrift drift = measureTallyDrift(*grid, AirKermaTally{kermaSum, 1000.0});
    EXPECT_NEAR(drift.worstCell, 90000.0 / (16777216.0 + 90000.0), 1e-9);
    EXPECT_EQ(drift.airKerma, 0.0);
    EXPECT_TRUE(drift.exceedsLimit());

    normaliseFromShadows(*grid, 1000.0);
    EXPECT_FLOAT_EQ(grid->cells[hot], static_cast<float>((16777216.0 + 90000.0) / 0.005 / 8000.0));
    EXPECT_FLOAT_EQ(grid->cells[quiet], static_cast<float>(3.5 / 0.005 / 8000.0));
}

TEST(TallyPrecision, SoundSumsKeepTheSpecifiedArithmetic)
{
    auto grid = std::make_unique<DoseGrid>();
    for (int i = 0; i < 1000; ++i) scoreDeposit(*grid, 1, 0.05f, 0.2f, 0.05f, 0.1 + 1e-3 * i);
    EXPECT_FALSE(measureTallyDrift(*grid, AirKermaTally{1000.0f, 1000.0}).exceedsLimit());
    // The reference alone can stall too.
    EXPECT_TRUE(measureTallyDrift(*grid, AirKermaTally{1000.0f, 1002.0}).exceedsLimit());
}

// A single-energy beam of 10 x 1 cm on a round 4 cm phantom: a tenth of all photons cross the
// reference window, each adding the same amount, and the 32-bit reference goes wrong within
// a few million additions. The whole grid's dose relative to the reference must not depend on
// the history count beyond its statistics (about 0.3 % here); the 32-bit reference alone
// makes the longer run 2 % high.
TEST(TallyPrecision, ANarrowBeamRunIsNormalisedWithTheTrueReference)
{
    ScratchDirectory scratch("tally_precision", ScratchDirectory::Enter::yes);
    scratch.copyData(ORVELL_SOURCE_DIR);
    JokenFixture joken;
    joken.geometry[1] = "010.0";
    joken.geometry[2] = "001.0";
    joken.geometry[3] = "000.0";
    joken.geometry[4] = "004.0";
    joken.pointCount = "000";
    joken.profile = {"000.0  00.2500"};
    joken.fluence[127] = 1.0; // 64 keV only

    const auto integralDose = [&](const char* histories, std::string& console) {
        joken.geometry[5] = histories;
        std::ofstream("joken.dat", std::ios::binary) << joken.text();
        auto state = std::make_unique<EngineState>();
        std::istringstream in;
        std::ostringstream out, err;
        Console io{in, out, err, [] { return ClockTime{}; }};
        EXPECT_EQ(runEngine(*state, io), 0) << err.str();
        console = out.str();
        return std::accumulate(state->dose.cells.begin(), state->dose.cells.end(), 0.0);
    };
    std::string shortRun, longRun;
    const double sound = integralDose("2.000E+06", shortRun);
    const double stalled = integralDose("2.000E+07", longRun);
    EXPECT_EQ(shortRun.find("Note:"), std::string::npos);
    EXPECT_NE(longRun.find(" Note: the 32-bit sums fell short (air kerma "), std::string::npos)
        << longRun;
    EXPECT_NEAR(stalled / sound, 1.0, 0.008);
}

} // namespace
