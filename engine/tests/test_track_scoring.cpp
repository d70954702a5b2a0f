// Track-length scoring: the walk through the folded grid, the expected deposit per cm, and the
// agreement of its doses and standard errors with collision scoring.

#include "dose_regions.h"
#include "engine_state.h"
#include "parallel/batch_exchange.h"
#include "parallel/history_random.h"
#include "parallel/parallel_run.h"
#include "parallel/parallel_tables.h"
#include "parallel/photon_histories.h"
#include "parallel/track_scoring.h"
#include "bundled_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace orvcalc;
using namespace orvcalc::parallel;

namespace {

// The trailing slash lets table file names be appended directly.
const std::string dataDirectory = std::string(ORVELL_SOURCE_DIR) + "/data/";

// Reads one cell of a flat grid; component defaults to 1.
double cell(const std::vector<double>& cells, int ix, int iy, int iz, int component = 1)
{
    return cells[DoseGrid::offset(component, ix, iy, iz)];
}

TEST(TrackWalk, ChordsInTheCellsAddUpToTheSegment)
{
    // A start point, the direction cosines and a path length in cm.
    struct Segment {
        const char* what;
        double x, y, z, ux, uy, uz, length;
    };
    // d makes (d, d, d) a unit vector along the diagonal.
    const double d = 1.0 / std::sqrt(3.0);
    for (const Segment& s : {
             Segment{"through the origin", -1.23, -0.77, -0.91, d, d, d, 4.1},
             Segment{"along an axis", 0.05, 0.25, 0.05, 1, 0, 0, 7.3},
             Segment{"along a cell boundary", 0.3, 1.0, 0.2, 0, 0, 1, 2.5},
             Segment{"across x = 0", -0.15, 0.3, 0.42, 1, 0, 0, 0.3},
             Segment{"across y = 0", 0.33, -0.8, 0.42, 0, 1, 0, 1.6},
             Segment{"across z = 0", 0.33, 0.8, -0.35, 0, 0, 1, 0.7},
             Segment{"oblique across all three", 0.4, 0.6, 0.5, -0.6, -0.48, -0.64, 2.0},
         }) {
        SCOPED_TRACE(s.what);
        std::vector<double> cells(DoseGrid::cellCount);
        // With weight 1 each cell gains its chord length, so the chords must add up to the segment
        // length wherever the segment stays inside the grid, and none may be negative.
        scoreSegment(cells, 1, s.x, s.y, s.z, s.ux, s.uy, s.uz, s.length, 1.0);
        EXPECT_NEAR(std::accumulate(cells.begin(), cells.end(), 0.0), s.length, 1e-12);
        for (double c : cells) ASSERT_GE(c, 0.0);
    }
    // Across the mirror plane x = 0 the chords fold onto the cells of |x|: [-0.15, -0.1) and
    // [0.1, 0.15) into cell 2, [-0.1, 0) and [0, 0.1) into cell 1.
    std::vector<double> cells(DoseGrid::cellCount);
    // Scored into component 2 only: x from -0.15 to 0.15 folds onto 0.1 cm cells of |x|, so ix 1
    // gets 0.1 + 0.1 and ix 2 gets 0.05 + 0.05.
    scoreSegment(cells, 2, -0.15, 0.3, 0.42, 1, 0, 0, 0.3, 1.0);
    EXPECT_NEAR(cell(cells, 1, 1, 5, 2), 0.2, 1e-12);
    EXPECT_NEAR(cell(cells, 2, 1, 5, 2), 0.1, 1e-12);
    EXPECT_EQ(cell(cells, 1, 1, 5, 1), 0.0); // the component's half only
    // Along y across y = 0: 0.5 cm cells, [-0.8, -0.5) in cell 2, [-0.5, 0) and [0, 0.5) in 1.
    std::fill(cells.begin(), cells.end(), 0.0);
    // Weight 2 doubles each chord. x = 0.33 and z = 0.42 fall in ix 4 and iz 5, so iy 1 gets
    // 2·(0.5 + 0.5) and iy 2 gets 2·(0.3 + 0.3).
    scoreSegment(cells, 1, 0.33, -0.8, 0.42, 0, 1, 0, 1.6, 2.0);
    EXPECT_NEAR(cell(cells, 4, 1, 5), 2.0 * 1.0, 1e-12);
    EXPECT_NEAR(cell(cells, 4, 2, 5), 2.0 * (0.3 + 0.3), 1e-12);
    // Beyond the grid (|x| >= 20 cm) nothing is scored.
    std::fill(cells.begin(), cells.end(), 0.0);
    // Starting at x = 19.5, only the 0.5 cm before x = 20 lies inside the grid, though the segment
    // is 3 cm long.
    scoreSegment(cells, 1, 19.5, 0.1, 0.1, 1, 0, 0, 3.0, 1.0);
    EXPECT_NEAR(std::accumulate(cells.begin(), cells.end(), 0.0), 0.5, 1e-12);
}

// k(E) = mu_pe E + mu_inc T(E): T from the tables' integration against the mean of the
// transport's own incoherent sampler, run a million times at each energy.
TEST(TrackScoring, TheDepositRateMatchesTheSamplersMeanElectronEnergy)
{
    // The soft-tissue table feeds both the built tables and tissueCoefficientsAt, so the deposit
    // rate and its reference use the same coefficients.
    auto data = std::make_unique<InteractionData>();
    loadSoftTissueTable(*data, dataDirectory + "ICRUSoft.dat");
    auto tables = std::make_unique<ParallelTables>();
    buildParallelTables(*data, *tables);
    for (double energy : {12.5, 33.0, 60.0, 97.25, 149.0}) {
        constexpr int samples = 1000000;
        double sum = 0, sumSquares = 0;
        for (int i = 0; i < samples; ++i) {
            // Each sample uses a fresh stream for index i, so the million draws are independent
            // and can be repeated.
            HistoryRandom random(77, 1, static_cast<std::uint32_t>(i));
            double scattered;
            detail::sampleIncoherentCosine(tables->scattering, random, energy, scattered);
            sum += energy - scattered;
            sumSquares += (energy - scattered) * (energy - scattered);
        }
        const double mean = sum / samples;
        // The standard error of the mean comes from E[x²] − mean², divided by the sample count;
        // the integrated mean must lie within 3.5 of these.
        const double error = std::sqrt((sumSquares / samples - mean * mean) / samples);
        const double integrated = meanIncoherentElectronEnergy(tables->scattering, energy);
        EXPECT_NEAR(integrated, mean, 3.5 * error) << energy << " keV";
        const TissueCoefficientsAt mu = tissueCoefficientsAt(*data, energy);
        // The tabulated rate must equal mu_pe·E + mu_inc·T(E) to a relative 2e-5.
        EXPECT_NEAR(tables->at(energy).energyDepositRate,
                    mu.photoelectric * energy + mu.incoherent * integrated,
                    2e-5 * tables->at(energy).energyDepositRate)
            << energy << " keV";
    }
}

// change edits the bundled run conditions, and regions are the dose regions whose sums are
// compared.
struct Conditions {
    const char* name;
    std::function<void(RunConditions&)> change;
    std::vector<DoseRegion> regions;
};

std::unique_ptr<EngineState> stateFor(const Conditions& conditions, float histories)
{
    return bundledState(histories, conditions.change);
}

// Two threads and 32 batches. Each region is passed as its cell offsets, and the batch exchange is
// made with no command-line arguments; progress reports are ignored.
std::unique_ptr<ParallelOutcome> run(const EngineState& state, Scoring scoring,
                                     const std::vector<DoseRegion>& regions, std::uint32_t seed = 1)
{
    ParallelSettings settings;
    settings.threads = 2;
    settings.batches = 32;
    settings.seed = seed;
    settings.scoring = scoring;
    for (const DoseRegion& region : regions) settings.regions.push_back({region.cellOffsets(), 0});
    int argc = 0;
    char** argv = nullptr;
    auto exchange = makeBatchExchange(argc, argv);
    return runBatches(state.conditions, state.data, settings, *exchange, [](int, int) {});
}

// The static list is built once and shared by both tests; entry 0 is the bundled case.
const std::vector<Conditions>& agreementConditions()
{
    static const std::vector<Conditions> conditions = {
        {"bundled (20 x 20 cm, beam 40 x 10 cm)", [](RunConditions&) {}, standardRegions()},
        {"round 10 cm phantom, beam 10 x 1 cm",
         [](RunConditions& c) {
             // With no flat part and a thickness of 10 the phantom is round. Read against their
             // names, the region numbers are x, y and z ranges in cm.
             c.phantomFlatLength = 0;
             c.phantomThickness = 10;
             c.beamSizeRotation = 10;
             c.beamSizeBodyAxis = 1;
         },
         {{"centre", 0, 1, 0, 0.5, 0, 1},
          {"periphery z 3-4 cm", 0, 1, 0, 0.5, 3, 4},
          {"lateral x 3-4 cm", 3, 4, 0, 0.5, 0, 1},
          {"centre, y 1-2 cm", 0, 1, 1, 2, 0, 1},
          {"centre, y 4-6 cm", 0, 1, 4, 6, 0, 1}}},
    };
    return conditions;
}

// Track and collision scoring of the same histories' model agree in the regions within three
// combined standard errors, and cell by cell in the central plane: the squared differences over
// the squared combined errors, pooled over the plane's cells inside the phantom (chosen by
// place), come to 1.
TEST(TrackScoring, AgreesWithCollisionScoringInRegionsAndCells)
{
    for (const Conditions& conditions : agreementConditions()) {
        SCOPED_TRACE(conditions.name);
        // The two scorings use different history counts, and each comparison below uses the run's
        // own standard errors.
        auto trackState = stateFor(conditions, 1.0e6f);
        auto collisionState = stateFor(conditions, 8.0e6f);
        const auto track = run(*trackState, Scoring::track, conditions.regions);
        const auto collision = run(*collisionState, Scoring::collision, conditions.regions);
        // Converts tallies to dose by dividing by 0.005 and by 8 times the reference kerma sum; a
        // sum of 1000 gives a factor of 1/40.
        const double trackPerDose = 1.0 / 0.005 / (8.0 * track->referenceKermaSum);
        const double collisionPerDose = 1.0 / 0.005 / (8.0 * collision->referenceKermaSum);

        for (std::size_t r = 0; r < conditions.regions.size(); ++r) {
            // Region statistics are indexed from 1, and sums are divided by the cell count to give
            // a mean per cell.
            const double cells = static_cast<double>(conditions.regions[r].cellOffsets().size());
            const double t = track->statistics.regionSum(r + 1) * trackPerDose / cells;
            const double c = collision->statistics.regionSum(r + 1) * collisionPerDose / cells;
            const double st = track->statistics.regionStandardError(r + 1) * trackPerDose / cells;
            const double sc = collision->statistics.regionStandardError(r + 1) * collisionPerDose / cells;
            // The means must differ by less than three combined standard errors, sqrt(st² + sc²).
            EXPECT_LT(std::fabs(t - c), 3.0 * std::hypot(st, sc))
                << conditions.regions[r].name << ": track " << 100 * t << " +- " << 100 * st
                << " %, collision " << 100 * c << " +- " << 100 * sc << " %";
        }

        const RunConditions& rc = trackState->conditions;
        for (int component : {1, 2, 0}) {
            double squares = 0, errors = 0;
            int counted = 0;
            for (int iz = 1; iz <= DoseGrid::thicknessCount; ++iz)
                for (int ix = 1; ix <= DoseGrid::lateralCount; ++ix) {
                    // A cell counts if its outer corner (x, z) lies in the phantom: z ≤ b, and
                    // either x ≤ a or inside the circle of radius b centred at x = a. With a = b =
                    // 10, x = 15 and z = 9 gives 25 + 81 > 100, so that cell is skipped.
                    const double x = 0.1 * ix, z = 0.1 * iz, a = rc.phantomHalfFlatLength, b = rc.phantomRadius;
                    if (z > b || (x > a && (x - a) * (x - a) + z * z > b * b)) continue;
                    // iy 1 is the central plane. The offset is built with component 1, because the
                    // component is passed to statistics separately.
                    const int offset = DoseGrid::offset(1, ix, 1, iz);
                    const double t = track->statistics.sum(component, offset) * trackPerDose;
                    const double c = collision->statistics.sum(component, offset) * collisionPerDose;
                    const double st = track->statistics.standardError(component, offset) * trackPerDose;
                    const double sc = collision->statistics.standardError(component, offset) * collisionPerDose;
                    squares += (t - c) * (t - c);
                    // Pooled over the plane, the summed squared differences over the summed
                    // combined variances must be about 1; a value well above 1 means the reported
                    // errors are too small.
                    errors += st * st + sc * sc;
                    ++counted;
                }
            // More than 1000 cells keep the pooled ratio's own scatter within the 0.1 tolerance.
            ASSERT_GT(counted, 1000);
            EXPECT_NEAR(squares / errors, 1.0, 0.1) << "component " << component << ", " << counted << " cells";
        }
    }
}

// Over independent seeds, track scoring's reported errors match its spread (pooled over the
// central plane's cells inside the phantom, chosen by place).
TEST(TrackScoring, ReportedStandardErrorsMatchTheSpreadBetweenSeeds)
{
    // Six seeds from 201 to 206 on the bundled state, with no regions; the bundled phantom's a = b
    // = 10 is hard-coded below.
    const Conditions& bundled = agreementConditions()[0];
    auto state = stateFor(bundled, 2.0e5f);
    constexpr int seeds = 6;
    std::vector<std::unique_ptr<ParallelOutcome>> runs;
    for (int seed = 1; seed <= seeds; ++seed) runs.push_back(run(*state, Scoring::track, {}, 200 + seed));
    for (int component : {1, 2, 0}) {
        double observed = 0, reported = 0;
        for (int iz = 1; iz <= 100; ++iz)
            for (int ix = 1; ix <= 200; ++ix) {
                const double x = 0.1 * ix, z = 0.1 * iz;
                if (z > 10.0 || (x > 10.0 && (x - 10.0) * (x - 10.0) + z * z > 100.0)) continue;
                const int offset = DoseGrid::offset(1, ix, 1, iz);
                double mean = 0;
                // Each cell's spread between seeds is its unbiased sample variance; it is compared
                // with the mean of the squared reported errors, summed over the same cells.
                for (const auto& r : runs) mean += r->statistics.sum(component, offset) / seeds;
                for (const auto& r : runs) {
                    const double x2 = r->statistics.sum(component, offset) - mean;
                    observed += x2 * x2 / (seeds - 1);
                    reported += std::pow(r->statistics.standardError(component, offset), 2) / seeds;
                }
            }
        EXPECT_NEAR(observed / reported, 1.0, 0.1) << "component " << component;
    }
}

} // namespace
