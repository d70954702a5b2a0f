// The parallel mode: reproducible for any number of threads, in statistical agreement with the
// exact mode, and with standard errors that match the spread between independent seeds.

#include "dose_regions.h"
#include "engine_state.h"
#include "fixtures/simulation/quiet_progress.h"
#include "normalisation.h"
#include "parallel/batch_exchange.h"
#include "parallel/parallel_run.h"
#include "run_checks.h"
#include "run_options.h"
#include "simulation_loop.h"
#include "bundled_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace orvcalc;
using namespace orvcalc::parallel;

namespace {

std::unique_ptr<ParallelOutcome> runParallel(const EngineState& state, ParallelSettings settings)
{
    int argc = 0;
    char** argv = nullptr;
    auto exchange = makeBatchExchange(argc, argv);
    return runBatches(state.conditions, state.data, settings, *exchange, [](int, int) {});
}

std::vector<TrackedRegion> standardRegionCells()
{
    std::vector<TrackedRegion> regions;
    for (const DoseRegion& region : standardRegions()) regions.push_back({region.cellOffsets(), 0});
    return regions;
}

TEST(ParallelMode, TheSameSeedGivesTheSameBitsOnAnyNumberOfThreads)
{
    auto state = bundledState(2.0e5f);
    ParallelSettings settings;
    settings.seed = 11;
    settings.batches = 7;
    settings.regions = standardRegionCells();
    settings.threads = 1;
    const auto reference = runParallel(*state, settings);
    for (int threads : {2, 3}) {
        settings.threads = threads;
        const auto other = runParallel(*state, settings);
        int differing = 0;
        for (int component : {1, 2, 0})
            for (int i = 0; i < BatchStatistics::spatialCells; ++i) {
                const double a = reference->statistics.sum(component, i), b = other->statistics.sum(component, i);
                const double sa = reference->statistics.standardError(component, i),
                             sb = other->statistics.standardError(component, i);
                differing += std::memcmp(&a, &b, sizeof a) != 0 || std::memcmp(&sa, &sb, sizeof sa) != 0;
            }
        EXPECT_EQ(differing, 0) << threads << " threads";
        EXPECT_EQ(other->statistics.regionSum(1), reference->statistics.regionSum(1));
    }
    // Another seed is another run.
    settings.seed = 12;
    EXPECT_NE(runParallel(*state, settings)->statistics.regionSum(0), reference->statistics.regionSum(0));
}

// Region means of the exact mode and of the parallel mode (specified model, collision scoring)
// agree within four combined standard errors. The parallel mode's error of each region is
// exact (batch by batch); the exact mode's is the same per history, scaled to its histories,
// plus the noise of its window-counted reference, which the parallel mode replaces by the
// window's expected count.
TEST(ParallelMode, AgreesWithTheExactModeInEveryRegion)
{
    constexpr float exactHistories = 5.0e6f, parallelHistories = 1.0e7f;
    auto exact = bundledState(exactHistories);
    runStages(*exact, quietProgress);
    normaliseDoseGrid(exact->dose, exact->airKerma.sum);
    const std::vector<float> exactCells(exact->dose.cells.begin(), exact->dose.cells.end());

    auto state = bundledState(parallelHistories);
    ParallelSettings settings;
    settings.batches = 32;
    settings.threads = 2;
    settings.regions = standardRegionCells();
    const auto parallel = runParallel(*state, settings);
    const double perDose = 1.0 / 0.005 / (8.0 * parallel->referenceKermaSum);

    for (std::size_t r = 0; r < standardRegions().size(); ++r) {
        const DoseRegion& region = standardRegions()[r];
        const double cells = static_cast<double>(region.cellOffsets().size());
        const double parallelMean = parallel->statistics.regionSum(r + 1) * perDose / cells;
        const double parallelError = parallel->statistics.regionStandardError(r + 1) * perDose / cells;
        const double exactMean = regionMean(region, exactCells, 0);
        const double exactError =
            std::hypot(parallelError * std::sqrt(parallelHistories / exactHistories),
                       exactMean * parallel->windowEstimateRelativeError);
        const double combined = std::hypot(parallelError, exactError);
        EXPECT_LT(std::fabs(exactMean - parallelMean), 4.0 * combined)
            << region.name << ": exact " << exactMean * 100 << " %, parallel " << parallelMean * 100
            << " % +- " << parallelError * 100;
        EXPECT_LT(parallelError / parallelMean, 0.05) << region.name; // the check has teeth
    }
}

// Over independent seeds, the observed spread of the cells of the central plane matches the
// standard errors each run reports for them, pooled over the plane's cells inside the phantom
// (chosen by place alone: choosing by the reported errors would favour runs that report too
// little).
TEST(ParallelMode, ReportedStandardErrorsMatchTheSpreadBetweenSeeds)
{
    auto state = bundledState(1.0e6f);
    constexpr int seeds = 6;
    std::vector<std::unique_ptr<ParallelOutcome>> runs;
    ParallelSettings settings;
    settings.batches = 16;
    settings.threads = 2;
    for (int seed = 1; seed <= seeds; ++seed) {
        settings.seed = 100 + seed;
        runs.push_back(runParallel(*state, settings));
    }
    for (int component : {1, 2, 0}) {
        double observed = 0, reported = 0;
        int cells = 0;
        for (int iz = 1; iz <= 100; ++iz)
            for (int ix = 1; ix <= 200; ++ix) {
                // The outer corner of the cell lies inside the 20 x 20 cm phantom.
                const double x = 0.1 * ix, z = 0.1 * iz;
                if (z > 10.0 || (x > 10.0 && (x - 10.0) * (x - 10.0) + z * z > 100.0)) continue;
                const int offset = DoseGrid::offset(1, ix, 1, iz);
                double mean = 0, variance = 0, sigma2 = 0;
                for (const auto& run : runs) mean += run->statistics.sum(component, offset) / seeds;
                for (const auto& run : runs) {
                    const double tally = run->statistics.sum(component, offset);
                    const double s = run->statistics.standardError(component, offset);
                    variance += (tally - mean) * (tally - mean) / (seeds - 1);
                    sigma2 += s * s / seeds;
                }
                observed += variance;
                reported += sigma2;
                ++cells;
            }
        ASSERT_GT(cells, 15000) << component;
        EXPECT_NEAR(observed / reported, 1.0, 0.1) << "component " << component << ", " << cells << " cells";
    }
}

TEST(ParallelModeOptions, ReadsTheOptionsAndRefusesWhatItCannotUse)
{
    const RunOptions none = parseRunOptions({});
    EXPECT_FALSE(none.parallel);
    const RunOptions all = parseRunOptions({"--threads", "3", "--seed=9", "--batches", "10",
                                            "--scoring", "track", "--model=refined", "--emission", "isotropic"});
    EXPECT_TRUE(all.parallel);
    EXPECT_EQ(all.threads, 3);
    EXPECT_EQ(all.seed, 9u);
    EXPECT_EQ(all.batches, 10);
    EXPECT_EQ(all.scoring, Scoring::track);
    EXPECT_EQ(all.model, SourceModel::refined);
    EXPECT_EQ(all.emission, Emission::isotropic);
    EXPECT_EQ(parseRunOptions({"--seed", "2"}).emission, Emission::uniformAngle);
    EXPECT_TRUE(parseRunOptions({"--help"}).help);
    EXPECT_FALSE(parseRunOptions({"--help"}).parallel);

    struct Bad {
        std::vector<std::string> arguments;
        const char* says;
    };
    for (const Bad& bad : {Bad{{"--threads", "-1"}, "out of range"}, Bad{{"--threads", "x"}, "not a whole number"},
                           Bad{{"--threads"}, "value is missing"}, Bad{{"--bogus"}, "unknown option"},
                           Bad{{"--seed", "4294967296"}, "out of range"}, Bad{{"--batches", "1"}, "out of range"},
                           Bad{{"--scoring", "fast"}, "neither track nor collision"},
                           Bad{{"--model", "exact"}, "neither refined nor specified"},
                           Bad{{"--emission", "cosine"}, "neither uniform-angle nor isotropic"},
                           Bad{{"60"}, "unknown option"}}) {
        try {
            parseRunOptions(bad.arguments);
            ADD_FAILURE() << bad.arguments[0] << " accepted";
        } catch (const OptionError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos) << error.what();
        }
    }
}

} // namespace
