// The refined model of the parallel mode: a continuous rotation, exact entry points and the
// reference kerma at the rotation centre, checked against an independent calculation of the
// expected primary dose, against the specified model where the two must agree, and where the
// specified model's approximations show.

#include "dose_regions.h"
#include "engine_state.h"
#include "parallel/batch_exchange.h"
#include "parallel/history_random.h"
#include "parallel/parallel_run.h"
#include "parallel/parallel_tables.h"
#include "parallel/primary_integral.h"
#include "parallel/racetrack.h"
#include "parallel/scan_source.h"
#include "bundled_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvcalc;
using namespace orvcalc::parallel;

namespace {

constexpr double pi = 3.141592653589793;

// A single energy and no bowtie: the profile flat at its central thickness.
void monoenergeticFlat(RunConditions& c, int bin)
{
    c.spectrumFluence.fill(0.0f);
    c.spectrumFluence[bin] = 1.0f;
    c.filterPointCount = 0;
    c.filterDistance[1] = 0;
    c.filterDistance[2] = 5;
    c.filterThickness[2] = c.filterThickness[1];
}

std::unique_ptr<ParallelOutcome> simulate(const EngineState& state, SourceModel model,
                                          const std::vector<TrackedRegion>& regions,
                                          std::uint32_t seed = 1)
{
    ParallelSettings settings;
    settings.threads = 2;
    settings.batches = 32;
    settings.seed = seed;
    settings.model = model;
    settings.scoring = Scoring::track;
    settings.regions = regions;
    int argc = 0;
    char** argv = nullptr;
    auto exchange = makeBatchExchange(argc, argv);
    return runBatches(state.conditions, state.data, settings, *exchange, [](int, int) {});
}

// The cells of the 1 cm box (ix, iz) of the central plane, for region statistics.
std::vector<int> boxCells(int bx, int bz)
{
    std::vector<int> cells;
    for (int iz = bz * 10 + 1; iz <= bz * 10 + 10; ++iz)
        for (int ix = bx * 10 + 1; ix <= bx * 10 + 10; ++ix) cells.push_back(DoseGrid::offset(1, ix, 1, iz));
    return cells;
}

// The primary share of a region's tally: its sum over the primary cells only.
double primaryMean(const ParallelOutcome& outcome, const std::vector<int>& cells)
{
    double sum = 0;
    for (int offset : cells) sum += outcome.statistics.sum(1, offset);
    return sum / static_cast<double>(cells.size());
}

TEST(RefinedModel, TheReferenceIsTheKermaOnTheCentralRay)
{
    // Without a bowtie the window's average differs from the central ray only by how the
    // source's angular density varies over 1 cm x 0.5 cm at 60 cm (a few parts in 10^5).
    auto flat = bundledState(1.0e6f, [](RunConditions& c) { monoenergeticFlat(c, 120); });
    const ScanSource flatSource(flat->conditions, flat->data, SourceModel::refined);
    EXPECT_NEAR(flatSource.windowKermaSum() / flatSource.centralRayKermaSum(), 1.0, 1e-4);
    EXPECT_EQ(flatSource.referenceKermaSum(), flatSource.centralRayKermaSum());
    // With the bundled bowtie the window averages in some off-axis filtration: its reference
    // is 0.6-1.4 % below the central ray's, so every specified dose reads that much high.
    auto bundled = bundledState(1.0e6f);
    const ScanSource source(bundled->conditions, bundled->data, SourceModel::refined);
    const double ratio = source.windowKermaSum() / source.centralRayKermaSum();
    EXPECT_GT(ratio, 0.986);
    EXPECT_LT(ratio, 0.994);
    EXPECT_EQ(ScanSource(bundled->conditions, bundled->data, SourceModel::specified).referenceKermaSum(),
              source.windowKermaSum());
}

TEST(RefinedModel, PhotonsStartOnThePhantomsSurfaceComingFromOutside)
{
    auto state = bundledState(1.0e6f, [](RunConditions& c) { c.beamSizeRotation = 60; });
    const ScanSource source(state->conditions, state->data, SourceModel::refined);
    const RunConditions& c = state->conditions;
    const auto inside = [&](double x, double y, double z) {
        const double ax = std::fabs(x), a = c.phantomHalfFlatLength, b = c.phantomRadius;
        return std::fabs(y) <= 20 && std::fabs(z) <= b && (ax <= a || (ax - a) * (ax - a) + z * z <= b * b);
    };
    int entered = 0;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        HistoryRandom random(3, source.units().front().id, i);
        ParallelPhoton p;
        if (!source.emit(source.units().front(), random, p)) continue;
        ++entered;
        ASSERT_TRUE(inside(p.x + 1e-6 * p.ux, p.y + 1e-6 * p.uy, p.z + 1e-6 * p.uz)) << i;
        ASSERT_FALSE(inside(p.x - 1e-6 * p.ux, p.y - 1e-6 * p.uy, p.z - 1e-6 * p.uz)) << i;
        ASSERT_NEAR(p.ux * p.ux + p.uy * p.uy + p.uz * p.uz, 1.0, 1e-12);
    }
    EXPECT_GT(entered, 50000);
}

// A 20 x 1 cm fan on the 20 x 20 cm phantom: narrower than the phantom, so nine tube positions
// alias the dose out towards the ends; the continuous rotation must match the integral in every
// 1 cm box from x = 10 to 19 cm, where the specified model is measurably off.
TEST(RefinedModel, PrimaryDoseOfANarrowFanMatchesTheContinuousRotation)
{
    constexpr int bin = 120; // 60 keV
    auto state = bundledState(1.0e6f, [](RunConditions& c) {
        monoenergeticFlat(c, bin);
        c.beamSizeRotation = 20;
        c.beamSizeBodyAxis = 1;
        c.historyCount = 2.0e6f;
    });
    auto tables = std::make_unique<ParallelTables>();
    buildParallelTables(state->data, *tables);
    const TissueRow row = tables->at(binEnergy(bin));
    PrimaryIntegral integral(state->conditions, row.total, row.energyDepositRate);
    // 32 cone rays: the boxes' edge at |y| = 0.5 cm cuts the 1 cm beam, and 4 rays put the
    // integral up to 1.4 % high there (it is converged to 0.05 % at 32).
    integral.integrate(720, 200, 32);

    std::vector<TrackedRegion> regions; // the primary dose of each box
    for (int bx = 10; bx < 19; ++bx) regions.push_back({boxCells(bx, 0), 1});
    const auto refined = simulate(*state, SourceModel::refined, regions);
    const auto specified = simulate(*state, SourceModel::specified, regions);
    const double histories = static_cast<double>(refined->histories);
    double worstSpecified = 0;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const double expected = integral.box(static_cast<int>(r) + 10, 0) * histories;
        const double sigma = refined->statistics.regionStandardError(r + 1) / regions[r].cells.size();
        const double measured = primaryMean(*refined, regions[r].cells);
        EXPECT_LT(std::fabs(measured - expected), 3 * sigma)
            << "x " << r + 10 << "-" << r + 11 << " cm: refined " << measured / expected - 1 << " off";
        const double specifiedSigma = specified->statistics.regionStandardError(r + 1) / regions[r].cells.size();
        worstSpecified =
            std::max(worstSpecified, std::fabs(primaryMean(*specified, regions[r].cells) - expected) / specifiedSigma);
    }
    EXPECT_GT(worstSpecified, 5.0); // the nine positions' aliasing is there to be seen
}

// On a round 20 cm phantom the ring at r = 8-9 cm gets the same primary dose all round with a
// continuous rotation (the integral), while nine positions 10 degrees apart ripple with that
// period: sectors of 2.5 degrees around the quarter ring, and their 10-degree harmonic.
TEST(RefinedModel, NoTenDegreeRippleOnARing)
{
    constexpr int bin = 120;
    auto state = bundledState(1.0e6f, [](RunConditions& c) {
        monoenergeticFlat(c, bin);
        c.phantomFlatLength = 0;
        c.phantomThickness = 20;
        c.beamSizeRotation = 10;
        c.beamSizeBodyAxis = 1;
        c.historyCount = 2.0e6f;
    });
    std::vector<TrackedRegion> sectors(36); // the primary dose of each sector
    for (TrackedRegion& sector : sectors) sector.component = 1;
    for (int iz = 1; iz <= 100; ++iz)
        for (int ix = 1; ix <= 100; ++ix) {
            const double x = 0.1 * ix - 0.05, z = 0.1 * iz - 0.05;
            const double r = std::hypot(x, z);
            if (r < 8 || r >= 9) continue;
            const int sector = std::min(35, static_cast<int>(std::atan2(z, x) / (0.5 * pi) * 36));
            sectors[sector].cells.push_back(DoseGrid::offset(1, ix, 1, iz));
        }
    const auto harmonic = [&](const ParallelOutcome& outcome, double& sigma) {
        // sum_s D_s cos(2 pi angle_s / 10 degrees), with its standard error from the sectors'.
        double value = 0, variance = 0;
        for (int s = 0; s < 36; ++s) {
            const double angle = (s + 0.5) * 2.5;
            const double weight = std::cos(2 * pi * angle / 10.0) / sectors[s].cells.size();
            value += weight * outcome.statistics.regionSum(s + 1);
            variance += std::pow(weight * outcome.statistics.regionStandardError(s + 1), 2);
        }
        sigma = std::sqrt(variance);
        return value;
    };
    double sigmaRefined, sigmaSpecified;
    const double refined = harmonic(*simulate(*state, SourceModel::refined, sectors), sigmaRefined);
    const double specified = harmonic(*simulate(*state, SourceModel::specified, sectors), sigmaSpecified);
    EXPECT_LT(std::fabs(refined), 3 * sigmaRefined) << "refined: " << refined / sigmaRefined << " sigma";
    EXPECT_GT(std::fabs(specified), 5 * sigmaSpecified) << "specified: " << specified / sigmaSpecified << " sigma";
}

// Where the fan covers the phantom and there is no bowtie, the two models describe the same
// scan: their doses agree within statistics in the standard regions.
TEST(RefinedModel, AgreesWithTheSpecifiedModelWhereTheFanCoversThePhantom)
{
    auto state = bundledState(1.0e6f, [](RunConditions& c) {
        c.filterPointCount = 0;
        c.filterDistance[2] = 5;
        c.filterThickness[2] = c.filterThickness[1];
        c.historyCount = 1.0e6f;
    });
    std::vector<TrackedRegion> regions;
    for (const DoseRegion& region : standardRegions()) regions.push_back({region.cellOffsets(), 0});
    const auto refined = simulate(*state, SourceModel::refined, regions, 5);
    const auto specified = simulate(*state, SourceModel::specified, regions, 6);
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const double a = refined->statistics.regionSum(r + 1) / refined->referenceKermaSum;
        const double b = specified->statistics.regionSum(r + 1) / specified->referenceKermaSum;
        const double sa = refined->statistics.regionStandardError(r + 1) / refined->referenceKermaSum;
        const double sb = specified->statistics.regionStandardError(r + 1) / specified->referenceKermaSum;
        EXPECT_LT(std::fabs(a - b), 3 * std::hypot(sa, sb)) << standardRegions()[r].name;
    }
}

// Isotropic emission: the weight turns the uniform fan and cone angles into a uniform density
// per solid angle, so over the beam's pyramid it adds up to the pyramid's solid angle,
// 4 atan(A B / sqrt(1 + A^2 + B^2)) for half-widths A = tan(fan / 2), B = tan(cone / 2) at
// unit distance; and it is 1 on the central ray.
TEST(IsotropicEmission, TheWeightIsTheSolidAngleDensity)
{
    EXPECT_EQ(isotropicWeight(0, 0), 1.0);
    for (const auto& [fan, cone] : {std::pair{2 * std::atan(20.0 / 60.0), 2 * std::atan(5.0 / 60.0)},
                                    std::pair{2 * std::atan(30.0 / 40.0), 2 * std::atan(20.0 / 40.0)}}) {
        constexpr int steps = 2000;
        double integral = 0;
        for (int i = 0; i < steps; ++i)
            for (int j = 0; j < steps; ++j)
                integral += isotropicWeight(std::tan(((i + 0.5) / steps - 0.5) * fan),
                                            std::tan(((j + 0.5) / steps - 0.5) * cone));
        integral *= fan / steps * cone / steps;
        const double a = std::tan(fan / 2), b = std::tan(cone / 2);
        EXPECT_NEAR(integral, 4 * std::atan(a * b / std::sqrt(1 + a * a + b * b)), 1e-7 * integral)
            << "fan " << fan << ", cone " << cone;
    }
}

// The same draws, weighted: the reference on the central ray is unchanged, and a run with
// isotropic emission puts the same dose at the centre of a beam that covers the phantom but
// less towards the fan's edges (the uniform angles overweight them by 1 / cos of the angle).
TEST(IsotropicEmission, KeepsTheReferenceAndLowersTheDoseTowardsTheFanEdges)
{
    auto state = bundledState(1.0e6f, [](RunConditions& c) {
        c.filterPointCount = 0;
        c.filterDistance[2] = 5;
        c.filterThickness[2] = c.filterThickness[1];
    });
    const ScanSource uniform(state->conditions, state->data, SourceModel::refined, Emission::uniformAngle);
    const ScanSource isotropic(state->conditions, state->data, SourceModel::refined, Emission::isotropic);
    EXPECT_EQ(uniform.referenceKermaSum(), isotropic.referenceKermaSum());

    std::vector<TrackedRegion> regions;
    for (const DoseRegion& region : standardRegions()) regions.push_back({region.cellOffsets(), 0});
    const auto run = [&](Emission emission) {
        ParallelSettings settings;
        settings.threads = 2;
        settings.batches = 16;
        settings.scoring = Scoring::track;
        settings.model = SourceModel::refined;
        settings.emission = emission;
        settings.regions = regions;
        int argc = 0;
        char** argv = nullptr;
        auto exchange = makeBatchExchange(argc, argv);
        return runBatches(state->conditions, state->data, settings, *exchange, [](int, int) {});
    };
    const auto a = run(Emission::uniformAngle);
    const auto b = run(Emission::isotropic);
    const auto ratio = [&](std::size_t r) {
        return b->statistics.regionSum(r + 1) / a->statistics.regionSum(r + 1);
    };
    for (std::size_t r = 0; r < regions.size(); ++r) {
        SCOPED_TRACE(standardRegions()[r].name);
        // Same draws: the ratio's noise is far below either run's; isotropic never adds dose.
        EXPECT_LT(ratio(r), 1.0);
        EXPECT_GT(ratio(r), 0.95);
    }
    // The lateral region, reached through the fan's edges, loses more than the centre.
    EXPECT_LT(ratio(2), ratio(0) - 0.005);
}

} // namespace
