// The dose summary on synthetic results whose figures are worked out by hand.

#include "dose_patterns.h"
#include "dose_summary.h"
#include "phantom_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using dose_patterns::linear;

namespace {

void expectFigure(const SummaryFigure& figure, double primary, const char* name)
{
    ASSERT_TRUE(figure.available) << name;
    EXPECT_DOUBLE_EQ(figure.dose[0], primary) << name;
    EXPECT_DOUBLE_EQ(figure.dose[1], 2 * primary) << name;
    EXPECT_DOUBLE_EQ(figure.dose[2], 3 * primary) << name;
}

} // namespace

TEST(DoseSummary, ChamberMeansOfTheLinearPattern)
{
    const auto dose = dose_patterns::linearDose();
    // a = b = 20 cm. Centre: x cells 1..5 (mean 3), y planes 1..10 (mean 5.5), z 1..5 (3).
    // Top: z 85..95 mm, cells 86..95 (mean 90.5). Side: x 185..195 mm, cells 186..195.
    struct Case {
        double a, b;
        double centre, top, side;
    };
    for (const Case& c : {
             Case{20, 20, 1 + 3 + 55 + 3000, 1 + 3 + 55 + 90500, 1 + 190.5 + 55 + 3000},
             // b = 15.5: top at z 62.5..72.5 mm: half of cell 63, cells 64..72, half of 73,
             // mean z index (31.5 + 612 + 36.5) / 10 = 68; side at x 162.5..172.5 (mean 168).
             Case{20, 15.5, 3059, 1 + 3 + 55 + 68000, 1 + 168 + 55 + 3000},
             // A round phantom of 10 cm: top at z 35..45 mm (cells 36..45), side at x 35..45.
             Case{0, 10, 3059, 1 + 3 + 55 + 40500, 1 + 40.5 + 55 + 3000},
         }) {
        const DoseSummary summary = summariseDose(*dose, nullptr, c.a, c.b);
        expectFigure(summary.centre, c.centre, "centre");
        expectFigure(summary.peripheryTop, c.top, "top");
        expectFigure(summary.peripherySide, c.side, "side");
        expectFigure(summary.peripheryMean, (c.top + c.side) / 2, "periphery mean");
        expectFigure(summary.weighted, c.centre / 3 + (c.top + c.side) / 3, "weighted");
        EXPECT_EQ(*summary.centre.position, (std::array<double, 3>{0, 0, 0}));
        EXPECT_EQ(*summary.peripheryTop.position, (std::array<double, 3>{0, 0, 5 * c.b - 10}));
        EXPECT_EQ(*summary.peripherySide.position, (std::array<double, 3>{5 * c.a + 5 * c.b - 10, 0, 0}));
        EXPECT_FALSE(summary.centre.standardError);
    }
}

TEST(DoseSummary, BoxMeanWeighsCellsByTheirPartInTheBox)
{
    const auto dose = dose_patterns::linearDose();
    // x -1.5 .. 2.5 mm: cell 1 twice (-1..0 and 0..1), cell 2 one and a half times (-1.5..-1
    // and 1..2), cell 3 half (2..2.5): mean index (2 + 3 + 1.5) / 4 = 1.625.
    const SummaryFigure figure = boxMean(*dose, nullptr, {{-1.5, 0, 0}, {2.5, 5, 1}});
    ASSERT_TRUE(figure.available);
    EXPECT_DOUBLE_EQ(figure.dose[0], 1 + 1.625 + 10 + 1000);
    // Beyond the grid: not available.
    EXPECT_FALSE(boxMean(*dose, nullptr, {{195, 0, 0}, {205, 5, 1}}).available);
    EXPECT_FALSE(boxMean(*dose, nullptr, {{0, 0, 95}, {1, 5, 105}}).available);
}

TEST(DoseSummary, FiguresBeyondTheGridAreNotAvailable)
{
    const auto dose = dose_patterns::linearDose();
    // a = 30, b = 20: the side position x = 240 mm lies beyond the grid's 200 mm.
    const DoseSummary summary = summariseDose(*dose, nullptr, 30, 20);
    EXPECT_TRUE(summary.centre.available);
    EXPECT_TRUE(summary.peripheryTop.available);
    EXPECT_FALSE(summary.peripherySide.available);
    EXPECT_FALSE(summary.peripheryMean.available);
    EXPECT_FALSE(summary.weighted.available);
    EXPECT_TRUE(summary.phantomMean.available);
}

TEST(DoseSummary, PhantomMeanIsEnergyOverThePhantomsVolume)
{
    using std::numbers::pi;
    struct Case {
        double a, b;
        int lastX, lastZ; // cells 1..lastX by 1..lastZ (all planes) hold 1, the rest 0
        double mean;
    };
    for (const Case& c : {
             // The whole 100 x 100 mm rectangle of a 20 x 20 phantom, which is 100^2 + pi 100^2 / 4.
             Case{20, 20, 100, 100, 100.0 * 100 / (100 * 100 + pi * 100 * 100 / 4)},
             // A 50 x 50 mm square inside a round phantom of radius 100 mm.
             Case{0, 20, 50, 50, 50.0 * 50 / (pi * 100 * 100 / 4)},
         }) {
        ResultDose dose;
        for (int y = 1; y <= 40; ++y)
            for (int z = 1; z <= c.lastZ; ++z)
                for (int x = 1; x <= c.lastX; ++x)
                    dose(1, x, y, z) = 1;
        dose.formTotals();
        const DoseSummary summary = summariseDose(dose, nullptr, c.a, c.b);
        ASSERT_TRUE(summary.phantomMean.available);
        EXPECT_NEAR(summary.phantomMean.dose[0], c.mean, 1e-12);
        EXPECT_EQ(summary.phantomMean.dose[1], 0.0);
        EXPECT_NEAR(summary.phantomMean.dose[2], c.mean, 1e-12);
        EXPECT_FALSE(summary.phantomMean.position);
    }
    // A uniform dose D in every cell, the partly filled ones holding D x their part (the energy
    // their filled part received), has the mean D exactly.
    ResultDose partial;
    for (int z = 1; z <= 100; ++z)
        for (int x = 1; x <= 200; ++x)
            for (int y = 1; y <= 40; ++y)
                partial(2, x, y, z) = 0.25 * cellPhantomFraction(x, z, 17, 15.3);
    partial.formTotals();
    EXPECT_NEAR(summariseDose(partial, nullptr, 17, 15.3).phantomMean.dose[1], 0.25, 1e-12);
}

TEST(DoseSummary, MaximumCellAmongThoseThePhantomFills)
{
    const auto dose = dose_patterns::linearDose();
    // The pattern grows with z, y and x. In the top row (z 99..100 mm) the 20 x 20 phantom
    // reaches x = 100 + sqrt(100^2 - 99^2) = 114.1 mm: cell 115 is the last it fills in part.
    const DoseSummary summary = summariseDose(*dose, nullptr, 20, 20);
    for (int c = 0; c < 3; ++c) {
        const SummaryFigure& maximum = summary.maximum[c];
        ASSERT_TRUE(maximum.available);
        EXPECT_EQ(maximum.dose[0], linear(115, 40, 100));
        EXPECT_EQ(maximum.dose[2], 3 * linear(115, 40, 100));
        EXPECT_EQ(*maximum.position, (std::array<double, 3>{114.5, 197.5, 99.5}));
    }
    // Scattered highest where primary is not: each component has its own cell.
    ResultDose mixed;
    mixed(1, 3, 4, 5) = 0.8;
    mixed(2, 7, 1, 2) = 0.5;
    mixed.formTotals();
    const DoseSummary own = summariseDose(mixed, nullptr, 20, 20);
    EXPECT_EQ(*own.maximum[0].position, (std::array<double, 3>{2.5, 17.5, 4.5}));
    EXPECT_EQ(*own.maximum[1].position, (std::array<double, 3>{6.5, 2.5, 1.5}));
    EXPECT_EQ(*own.maximum[2].position, (std::array<double, 3>{2.5, 17.5, 4.5}));
    EXPECT_EQ(own.maximum[1].dose, (ComponentValues{0, 0.5, 0.5}));
}

TEST(DoseSummary, StandardErrorsAreWeightedMeansOfTheCellsErrors)
{
    const auto dose = dose_patterns::linearDose();
    const auto errors = dose_patterns::linearDose(); // sigma = the dose itself
    const DoseSummary summary = summariseDose(*dose, errors.get(), 20, 20);
    for (const SummaryFigure* figure : {&summary.centre, &summary.peripheryTop, &summary.peripherySide,
                                        &summary.peripheryMean, &summary.weighted}) {
        ASSERT_TRUE(figure->standardError);
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ((*figure->standardError)[c], figure->dose[c]);
    }
    EXPECT_EQ(*summary.maximum[2].standardError, summary.maximum[2].dose);
    // Over the phantom: the same energy weighting as the mean.
    const auto uniform = dose_patterns::uniformDose(0.01);
    const DoseSummary flat = summariseDose(*dose, uniform.get(), 20, 20);
    double filled = 0;
    for (int z = 1; z <= 100; ++z)
        for (int x = 1; x <= 200; ++x)
            filled += cellPhantomFraction(x, z, 20, 20) > 0 ? 5.0 * 40 : 0.0;
    EXPECT_NEAR((*flat.phantomMean.standardError)[1], 0.01 * filled / phantomOctantVolume(20, 20), 1e-12);
}
