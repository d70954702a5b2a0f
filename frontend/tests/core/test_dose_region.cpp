// Regions of interest, the phantom's cross-section and the automatic top of the colour scale.

#include "dose_region.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DoseRegion, RacetrackCrossSection)
{
    struct Case {
        double x, z;
        bool inside;
    };
    // a = 20, b = 10: straight part +-100 mm, ends of radius 50 mm.
    for (const Case& c : {Case{0, 0, true}, {100, 50, true}, {100, 50.1, false}, {150, 0, true},
                          {150.1, 0, false}, {-135, 35, true}, {-140, 45, false}}) {
        EXPECT_EQ(insideRacetrack(c.x, c.z, 20, 10), c.inside) << c.x << ", " << c.z;
    }
}

TEST(DoseRegion, AxialMeansOverTheMarkedCellsInsideThePhantom)
{
    ResultDose dose, errors;
    for (int z = 1; z <= 100; ++z)
        for (int x = 1; x <= 200; ++x) {
            dose(1, x, 2, z) = 0.01 * x; // primary grows outward
            dose(2, x, 2, z) = 0.5;
            dose(0, x, 2, z) = dose(1, x, 2, z) + dose(2, x, 2, z);
            errors(1, x, 2, z) = 0.001 * z;
            errors(2, x, 2, z) = 0.002;
            errors(0, x, 2, z) = 0.003;
        }
    // Pixels x 1..4, z 1..2 on the right of the centre, below the axis (y = +z): 8 images.
    const RegionMeans right = axialRegionMeans(dose, &errors, 2, 20, 20, {0.5, 0.5, 4.2, 2.2});
    EXPECT_EQ(right.cells, 8);
    EXPECT_DOUBLE_EQ(right.mean[0], 0.025);
    EXPECT_DOUBLE_EQ(right.mean[1], 0.5);
    EXPECT_DOUBLE_EQ(right.mean[2], 0.525);
    ASSERT_TRUE(right.standardError);
    EXPECT_DOUBLE_EQ((*right.standardError)[0], 0.0015); // (1 + 2) / 2 mm x 0.001
    EXPECT_DOUBLE_EQ((*right.standardError)[2], 0.003);

    // Across the centre (corners in any order): both mirrored images of each cell count.
    const RegionMeans across = axialRegionMeans(dose, nullptr, 2, 20, 20, {2.5, 1.5, -2.5, -1.5});
    EXPECT_EQ(across.cells, 8); // x -2, -1, 1, 2 by z -1, 1
    EXPECT_DOUBLE_EQ(across.mean[0], 0.015);
    EXPECT_FALSE(across.standardError);

    // Beyond the rounded end of a 20 x 10 phantom nothing counts.
    const RegionMeans outside = axialRegionMeans(dose, &errors, 2, 20, 10, {190, 90, 200, 100});
    EXPECT_EQ(outside.cells, 0);
    EXPECT_EQ(outside.mean[2], 0);
}

TEST(DoseRegion, SagittalMeansOverPlanesAndRows)
{
    ResultDose dose;
    for (int y = 1; y <= 40; ++y)
        for (int z = 1; z <= 100; ++z) {
            dose(0, 1, y, z) = 0.1 * y;
            dose(1, 1, y, z) = 0.1 * y;
        }
    // Planes 1 and 2 (middles 2.5 and 7.5 mm) on both sides, rows z 1..3 above the axis.
    const RegionMeans bands = sagittalRegionMeans(dose, nullptr, 20, {-9, -3.5, 9, -0.5});
    EXPECT_EQ(bands.cells, 12);
    EXPECT_DOUBLE_EQ(bands.mean[2], 0.15);
    // Rows beyond a 2 cm thick phantom (z > 10 mm) are outside it.
    EXPECT_EQ(sagittalRegionMeans(dose, nullptr, 2, {0, 11, 200, 100}).cells, 0);
}

TEST(DoseRegion, AutomaticTopIsTheNinetyNinthPercentileInsideThePhantom)
{
    ResultDose dose;
    // A 20 x 20 phantom, dose = x / 200.
    for (int z = 1; z <= 100; ++z)
        for (int x = 1; x <= 200; ++x)
            dose(0, x, 5, z) = x / 200.0;
    dose(0, 1, 5, 1) = 50; // one hot cell does not set the scale
    const auto top = automaticScaleTop(dose, 5, 20, 20);
    ASSERT_TRUE(top);
    EXPECT_GT(*top, 0.9);
    EXPECT_LE(*top, 1.0);
    EXPECT_FALSE(automaticScaleTop(ResultDose(), 5, 20, 20));

    ResultDose errors;
    for (int z = 1; z <= 100; ++z)
        for (int x = 1; x <= 200; ++x)
            errors(0, x, 5, z) = 0.02 * dose(0, x, 5, z);
    const auto relative = automaticUncertaintyTop(dose, errors, 5, 20, 20);
    ASSERT_TRUE(relative);
    EXPECT_NEAR(*relative, 0.02, 1e-12);
    EXPECT_FALSE(relativeStandardError(ResultDose(), errors, 3, 5, 3));
}
