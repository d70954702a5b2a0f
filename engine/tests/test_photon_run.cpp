// Whole runs: the loop against a plain emit-then-transport loop, reproducibility of the result
// file, and a run in which no photon reaches the phantom.

#include "engine_constants.h"
#include "engine_state.h"
#include "fixtures/simulation/synthetic_tables.h"
#include "joken_fixture.h"
#include "photon_source.h"
#include "simulation_loop.h"
#include "photon_transport.h"
#include "run_sequence.h"
#include "transport_tables.h"

#include "fixtures/simulation/quiet_progress.h"

#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace orvcalc;

namespace fs = std::filesystem;

namespace {

// Builds a fresh state with a freshly seeded generator and the synthetic interaction data, so two
// states made from the same conditions start from the same generator and tables; the bit-for-bit
// comparison below depends on this.
std::unique_ptr<EngineState> stateFor(const RunConditions& conditions)
{
    auto state = std::make_unique<EngineState>();
    state->random.seed();
    state->data = syntheticInteractionData();
    state->conditions = conditions;
    return state;
}

// One photon emitted straight from the functions of the photon source, without the loop's
// per-value tables: two draws, the fan and cone rays, the bowtie weight, the reference.
bool emitDirectly(const ScanStage& stage, int bin, const RunConditions& c,
                  const InteractionData& data, UniformRandom& random, AirKermaTally& airKerma,
                  PhotonState& photon)
{
    const float energy = binEnergy(bin);
    const float r1 = random.nextUniform();
    const float r2 = random.nextUniform();
    const FanRay fan = traceFanRay(stage, r1, c);
    // Both draws are taken before this check, so every emitted photon advances the generator by
    // two whether it enters or misses; a miss returns before any weight or air kerma is computed.
    if (!fan.entersPhantom) return false;
    const ConeRay cone = traceConeRay(r2, c);
    const float weight = bowtieWeight(fan.excessPath, data.filterAttenuation[bin]);
    startPhoton(fan, cone, energy, weight, photon);
    // Only rays through the reference window score air kerma: air energy transfer times energy
    // times bowtie weight, formed in double before it is added.
    if (inReferenceWindow(fan, cone))
        airKerma.add((static_cast<double>(data.airEnergyTransfer[bin]) * energy) * weight);
    return true;
}

// Every photon emitted directly and transported with each deposit added at once.
void plainLoop(EngineState& state)
{
    const RunConditions& c = state.conditions;
    // The tables are built from the state's data before any photon is transported, and the context
    // holds them by reference for the whole run.
    auto tables = std::make_unique<TransportTables>();
    buildTransportTables(state.data, *tables);
    TransportContext context{*tables, state.random, state.dose, c.phantomHalfFlatLength,
                             c.phantomRadius, c.phantomHalfLength};
    // Stages 1 to 9, then bins from 10 up to the top bin, then photons: this nesting fixes the
    // order of draws, and it has to match runStages for the two runs to agree bit for bit.
    for (int s = 1; s <= 9; ++s) {
        const ScanStage stage = makeStage(s, c.sourceAxisDistance);
        for (int bin = 10; bin <= c.topEnergyBin; ++bin) {
            // The count is truncated: fluence 1.0 with 1e9 histories gives 111111111 photons, and
            // fluence 0 gives none.
            const int count = photonsPerBin(c.spectrumFluence[bin], c.historyCount);
            for (int i = 0; i < count; ++i) {
                PhotonState photon;
                if (emitDirectly(stage, bin, c, state.data, state.random, state.airKerma, photon))
                    transportPhoton(photon, context);
            }
        }
    }
}

// Default conditions for 1e5 histories with the phantom's flat length, thickness and beam size in
// rotation replaced, a bowtie profile, and an uneven spectrum; derived quantities are then
// recomputed from these values.
RunConditions bowtieConditions(float flatLength, float thickness, float beamRotation)
{
    RunConditions c = defaultConditions(1.0e5f);
    c.phantomFlatLength = flatLength;
    c.phantomThickness = thickness;
    c.beamSizeRotation = beamRotation;
    c.filterPointCount = 4;
    // Entry 0 is a placeholder; entries 1 to 6 place the profile every 5 cm from the central ray,
    // and the last two share 2.6.
    const float thicknessAt[] = {0, 0.25f, 0.4f, 0.9f, 1.8f, 2.6f, 2.6f};
    for (int k = 1; k <= 6; ++k) {
        c.filterDistance[k] = 5.0f * (k - 1);
        c.filterThickness[k] = thicknessAt[k];
    }
    // Fluence cycles from 1.0 to 2.6 in steps of 0.1 with bin mod 17: bin 20 gives 1.3, and bin 34
    // gives 1.0 again.
    for (int bin = 20; bin <= 240; ++bin) c.spectrumFluence[bin] = 1.0f + (bin % 17) * 0.1f;
    deriveQuantities(c, "test");
    return c;
}

// Equal air kerma, equal generator tables and equal dose cells show that the loop's tabulated
// emission changes neither the results nor the sequence of draws.
TEST(PhotonRun, TheLoopGivesTheSameBitsAsEmittingAndTransportingPhotonByPhoton)
{
    // The default phantom (case B at every stage) and a wide flat one (case A at 85 degrees).
    for (const RunConditions& c : {bowtieConditions(20, 20, 40), bowtieConditions(30, 16, 48)}) {
        auto fast = stateFor(c);
        auto plain = stateFor(c);
        runStages(*fast, quietProgress);
        plainLoop(*plain);
        EXPECT_GT(fast->airKerma.sum, 0.0f);
        EXPECT_EQ(fast->airKerma.sum, plain->airKerma.sum);
        EXPECT_EQ(std::memcmp(fast->random.table, plain->random.table, sizeof fast->random.table), 0);
        EXPECT_TRUE(fast->dose.cells == plain->dose.cells);
        double primary = 0, scattered = 0;
        // The first half of the cells is summed as primary and the second as scattered; both must
        // be nonzero, so the comparison covers both dose components.
        for (int i = 0; i < DoseGrid::cellCount / 2; ++i) primary += fast->dose.cells[i];
        for (int i = DoseGrid::cellCount / 2; i < DoseGrid::cellCount; ++i) scattered += fast->dose.cells[i];
        EXPECT_GT(primary, 0.0);
        EXPECT_GT(scattered, 0.0);
    }
}

// A scratch working directory holding the committed physics data files.
class EngineRun : public ::testing::Test {
protected:
    // Entered on construction, so the relative names joken.dat and result.orv2 below resolve
    // inside the scratch directory.
    ScratchDirectory scratch{"photon_run", ScratchDirectory::Enter::yes};
    JokenFixture fixture;

    void SetUp() override
    {
        scratch.copyData(ORVELL_SOURCE_DIR);
        // Field 5 holds the history count (the one-history test sets it to 1.000E+00); the fluence
        // array is zero-based, which is why bin 20 is written at index 19.
        fixture.geometry[5] = "1.000E+05";
        for (int bin = 20; bin <= 240; ++bin) fixture.fluence[bin - 1] = 1.0e-2;
    }
    // Writes the fixture as joken.dat and runs the engine with empty input and a clock fixed at
    // 12:00:00, so repeated runs see the same time; returns the status and leaves the captured
    // errors in err.
    int run(const JokenFixture& joken, std::string& err)
    {
        std::ofstream("joken.dat", std::ios::binary) << joken.text();
        auto state = std::make_unique<EngineState>();
        std::istringstream in;
        std::ostringstream out, errors;
        Console console{in, out, errors, [] { return ClockTime{12, 0, 0, 0}; }};
        const int status = runEngine(*state, console);
        err = errors.str();
        return status;
    }
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The size bound and the search for a '.' past 14 * 1800 bytes stop two short or empty files from
// passing the equality check.
TEST_F(EngineRun, TwoRunsOfTheSameInputsWriteIdenticalFiles)
{
    std::string err;
    ASSERT_EQ(run(fixture, err), 0) << err;
    const std::string first = contents("result.orv2");
    ASSERT_EQ(run(fixture, err), 0) << err;
    EXPECT_EQ(contents("result.orv2"), first);
    EXPECT_GT(first.size(), 8000u * 1800u);
    EXPECT_NE(first.find(".", 14 * 1800), std::string::npos);
}

// With one history, every bin truncates to zero photons, so nothing reaches the window; the engine
// returns 1 and leaves only the four entries already in the directory.
TEST_F(EngineRun, NoPhotonThroughTheReferenceWindowMeansNoResultFile)
{
    JokenFixture nothing = fixture;
    nothing.geometry[5] = "1.000E+00"; // one history: below one photon in every bin
    std::string err;
    EXPECT_EQ(run(nothing, err), 1);
    EXPECT_NE(err.find("no photon crossed the reference window"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists("result.orv2"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4); // inputs only
}

// With zero flat length and thickness every ray misses, so emission returns before scoring and
// neither air kerma nor dose is recorded.
TEST(PhotonRun, EveryPhotonMissingLeavesAnAllZeroGrid)
{
    RunConditions c = bowtieConditions(0, 0, 40);
    auto state = stateFor(c);
    runStages(*state, quietProgress);
    EXPECT_EQ(state->airKerma.sum, 0.0f);
    for (float cell : state->dose.cells) ASSERT_EQ(cell, 0.0f);
}

} // namespace
