/*
 * Tests how scoreDeposit places a deposit in the dose grid. It folds each coordinate by its
 * absolute value onto cells 0.1 wide in x and z and 0.5 wide in y, giving 200 by 40 by 100 cells
 * per component, and drops deposits on or beyond the grid's faces. Sums are kept in double and
 * rounded to float once per deposit, and each component has its own cells, read through at() with
 * indices from 1.
 */
#include "dose_grid.h"
#include "fixtures/simulation/score_at_once.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

using namespace orvcalc;

namespace {

struct DepositCase {
    const char* what;
    float x, y, z;
    // An ix of 0 marks a deposit that must be dropped; iy and iz are then not read.
    int ix, iy, iz; // 0: dropped
};
void PrintTo(const DepositCase& c, std::ostream* out) { *out << c.what; }

class DoseGridDeposit : public ::testing::TestWithParam<DepositCase> {};

TEST_P(DoseGridDeposit, LandsInItsFoldedCellOrIsDropped)
{
    const DepositCase& c = GetParam();
    auto grid = std::make_unique<DoseGrid>();
    scoreDeposit(*grid, 2, c.x, c.y, c.z, 3.5);
    // The sum over every component's cells is 0 for a dropped deposit and exactly the one deposit
    // for a kept one, so a deposit landing in a second cell as well would show up here.
    const double total = std::accumulate(grid->cells.begin(), grid->cells.end(), 0.0);
    if (c.ix == 0) {
        EXPECT_EQ(total, 0.0) << c.what;
    } else {
        EXPECT_EQ(grid->at(2, c.ix, c.iy, c.iz), 3.5f) << c.what;
        EXPECT_EQ(total, 3.5) << c.what;
    }
}

// Traced: the far corner gives 19.99 / 0.1 → x cell 200, 19.99 / 0.5 → y cell 40 and 9.99 / 0.1 →
// z cell 100. The float 0.1f is slightly above 0.1, so it falls in x cell 2 while its float
// predecessor stays in cell 1. Faces at |x| = 20, |y| = 20 and |z| = 10 are outside, and 3e30 must
// be dropped too.
INSTANTIATE_TEST_SUITE_P(
    Cells, DoseGridDeposit,
    ::testing::Values(DepositCase{"centre", 0.0f, 0.0f, 0.0f, 1, 1, 1},
                      DepositCase{"y = +0.2", 0.05f, 0.2f, 0.05f, 1, 1, 1},
                      DepositCase{"y = -0.2 folds onto +0.2", 0.05f, -0.2f, 0.05f, 1, 1, 1},
                      DepositCase{"mirror in x and z", -0.05f, 0.2f, -0.05f, 1, 1, 1},
                      DepositCase{"x = 0.1 as a float", 0.1f, 0.0f, 0.0f, 2, 1, 1},
                      DepositCase{"just below 0.1", std::nextafter(0.1f, 0.0f), 0.0f, 0.0f, 1, 1, 1},
                      DepositCase{"far corner of the grid", -19.99f, 19.99f, 9.99f, 200, 40, 100},
                      DepositCase{"|y| = 20 on the end face is dropped", 0.0f, -20.0f, 0.0f, 0, 0, 0},
                      DepositCase{"|x| = 20 is dropped", 20.0f, 0.0f, 0.0f, 0, 0, 0},
                      DepositCase{"|z| = 10 is dropped", 0.0f, 0.0f, 10.0f, 0, 0, 0},
                      DepositCase{"far outside does not overflow", 3e30f, 0.0f, 0.0f, 0, 0, 0}));

TEST(DoseGrid, SumsInDoubleAndRoundsOncePerDeposit)
{
    auto grid = std::make_unique<DoseGrid>();
    // 1 + 2^-25 + 2^-25 as two deposits: each sum is rounded to float, so both vanish.
    scoreDeposit(*grid, 1, 0, 0, 0, 1.0);
    scoreDeposit(*grid, 1, 0, 0, 0, std::ldexp(1.0, -25));
    scoreDeposit(*grid, 1, 0, 0, 0, std::ldexp(1.0, -25));
    EXPECT_EQ(grid->at(1, 1, 1, 1), 1.0f);
    // A deposit is not rounded to float before it is added: 2^-24 + (1 + 2^-25) rounds up,
    // while 2^-24 + float(1 + 2^-25) = 1 + 2^-24 would round to even, to 1.
    scoreDeposit(*grid, 1, 0, 0, 1.0f, std::ldexp(1.0, -24));
    scoreDeposit(*grid, 1, 0, 0, 1.0f, 1.0 + std::ldexp(1.0, -25));
    // A z of 1.0 puts both of these deposits in z cell 11, apart from the three in cell 1. Their
    // sum 1 + 2^-24 + 2^-25 lies above the float halfway point, so it rounds to the next float
    // after 1.
    EXPECT_EQ(grid->at(1, 1, 1, 11), std::nextafter(1.0f, 2.0f));
}

TEST(DoseGrid, ComponentsAreSeparate)
{
    auto grid = std::make_unique<DoseGrid>();
    // Traced: x 1.05 gives cell 11, y 2.7 in 0.5-wide cells gives cell 6 and z 3.05 gives cell 31,
    // the cells both components are read from.
    scoreDeposit(*grid, 1, 1.05f, 2.7f, 3.05f, 1.0);
    scoreDeposit(*grid, 2, 1.05f, 2.7f, 3.05f, 2.0);
    EXPECT_EQ(grid->at(1, 11, 6, 31), 1.0f);
    EXPECT_EQ(grid->at(2, 11, 6, 31), 2.0f);
}

} // namespace
