// The racetrack against the grid: exact areas of cells and of the whole quadrant, checked
// against closed forms and against counting fine sub-cells (an independent estimate).

#include "phantom_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The area inside the racetrack by counting n x n sample points per mm^2.
double countedArea(double x0, double x1, double z0, double z1, double a, double b, int n = 200)
{
    const double A = 5 * a, B = 5 * b, step = 1.0 / n;
    long inside = 0;
    for (double z = z0 + step / 2; z < z1; z += step)
        for (double x = x0 + step / 2; x < x1; x += step) {
            const double beyond = std::max(0.0, x - A);
            inside += beyond * beyond + z * z <= B * B;
        }
    return inside * step * step;
}

} // namespace

TEST(PhantomGeometry, CellAreasAgreeWithCountedSamples)
{
    struct Case {
        double x0, x1, z0, z1, a, b;
    };
    // Cells on the rounded end, on the top face, straddling the end of the straight part,
    // on the circle's top; a round phantom (a = 0); a rectangle of many cells.
    for (const Case& c : {Case{180, 181, 59, 60, 20, 20}, {150, 151, 99, 100, 20, 20},
                          {99, 100, 99, 100, 20, 20}, {100, 101, 99, 100, 20, 20},
                          {70, 71, 70, 71, 0, 20}, {77, 78, 77, 78, 15.5, 15.5},
                          {0, 1, 77, 78, 0, 15.5}, {120, 160, 30, 90, 20, 20}}) {
        const double exact = racetrackAreaIn(c.x0, c.x1, c.z0, c.z1, c.a, c.b);
        const double counted = countedArea(c.x0, c.x1, c.z0, c.z1, c.a, c.b);
        EXPECT_NEAR(exact, counted, 2e-3 * (c.x1 - c.x0) * (c.z1 - c.z0) + 1e-3)
            << c.x0 << ".." << c.x1 << " x " << c.z0 << ".." << c.z1;
    }
}

TEST(PhantomGeometry, CellFractions)
{
    EXPECT_EQ(cellPhantomFraction(1, 1, 20, 20), 1.0);
    EXPECT_EQ(cellPhantomFraction(100, 100, 20, 20), 1.0);   // the top face's corner cell
    EXPECT_EQ(cellPhantomFraction(200, 100, 20, 20), 0.0);   // the grid's corner
    // x 199..200, z 0..1 on the rounded end, whose edge at z = 1 is at x = 199.995.
    EXPECT_NEAR(cellPhantomFraction(200, 1, 20, 20), 1.0, 1e-2);
    EXPECT_LT(cellPhantomFraction(200, 1, 20, 20), 1.0);
    EXPECT_EQ(cellPhantomFraction(1, 100, 20, 15), 0.0);     // above a 15 cm thick phantom
    // A cell the surface of a b = 15.5 phantom halves: z 77..78 mm, the face at 77.5.
    EXPECT_DOUBLE_EQ(cellPhantomFraction(10, 78, 20, 15.5), 0.5);
    // x 180..181, z 59..60 mm: the rounded end's edge runs from x = 180.74 to 180.
    const double edge = cellPhantomFraction(181, 60, 20, 20);
    EXPECT_GT(edge, 0.0);
    EXPECT_LT(edge, 1.0);
}

TEST(PhantomGeometry, QuadrantVolumeIsTheCrossSectionTimesTheHalfLength)
{
    using std::numbers::pi;
    // a = 20, b = 20: 100 x 100 mm plus a quarter circle of 100 mm, times 200 mm.
    EXPECT_NEAR(phantomOctantVolume(20, 20), 200 * (100 * 100 + pi * 100 * 100 / 4), 1e-6);
    EXPECT_NEAR(phantomOctantVolume(0, 20), 200 * pi * 100 * 100 / 4, 1e-6);
    EXPECT_NEAR(phantomOctantVolume(10, 8), 200 * (50 * 40 + pi * 40 * 40 / 4), 1e-6);
    // A phantom larger than the grid: only what the grid covers (x <= 200, z <= 100 mm).
    EXPECT_NEAR(phantomOctantVolume(36, 10), 200 * countedArea(0, 200, 0, 100, 36, 10, 20), 200 * 0.5);
    EXPECT_NEAR(phantomOctantVolume(20, 30), 200 * countedArea(0, 200, 0, 100, 20, 30, 20), 200 * 0.5);
    EXPECT_EQ(phantomOctantVolume(20, 0), 0.0);
}

TEST(PhantomGeometry, InsideThePhantom)
{
    struct Case {
        double x, y, z;
        bool inside;
    };
    for (const Case& c : {Case{0, 0, 0, true}, {0, 200, 100, true}, {0, 200.1, 0, false},
                          {0, -199, -100, true}, {0, 0, 100.5, false}, {-199, 0, 0, true},
                          {-200.5, 0, 0, false}, {170, 0, 70, true}, {175, 0, 75, false}})
        EXPECT_EQ(insidePhantom(c.x, c.y, c.z, 20, 20), c.inside) << c.x << ", " << c.y << ", " << c.z;
}
