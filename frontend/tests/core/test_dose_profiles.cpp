// Profiles through a chosen point: the point's text, the checks on it and the rows.

#include "dose_patterns.h"
#include "dose_profiles.h"

#include <gtest/gtest.h>

using dose_patterns::linear;

// parseProfilePoint takes exactly three comma-separated finite numbers, with spaces allowed around
// each and signs and exponents accepted. Every other case yields nothing: a wrong count, another
// separator, an empty field, trailing text such as mm, nan, inf, an overflowing 5e999 or an empty
// string.
TEST(DoseProfiles, PointText)
{
    struct Case {
        const char* text;
        bool valid;
        double x = 0, y = 0, z = 0;
    };
    for (const Case& c : {Case{"0,0,0", true, 0, 0, 0}, {" 12.5 , -30,7e1", true, 12.5, -30, 70},
                          {"+1,2,3", true, 1, 2, 3}, {"1,2", false}, {"1,2,3,4", false},
                          {"1;2;3", false}, {"1,,3", false}, {"a,b,c", false}, {"1,2,3mm", false},
                          {"1,2,nan", false}, {"1,2,inf", false}, {"1,5e999,3", false}, {"", false},
                          {"1,5 ,3", true, 1, 5, 3}}) {
        const auto point = parseProfilePoint(c.text);
        ASSERT_EQ(point.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(point->x, c.x);
            EXPECT_EQ(point->y, c.y);
            EXPECT_EQ(point->z, c.z);
        }
    }
}

TEST(DoseProfiles, PointMustBeInsideThePhantomAndTheGrid)
{
    struct Case {
        ProfilePoint point;
        double a, b;
        bool usable;
    };
    // With a = b = 20 the cross-section is straight for |x| <= 100 mm, with round ends of radius
    // 100 mm centred at x = ±100. (150, 90) is sqrt(50² + 90²) ≈ 103 mm from its end's centre, so
    // it is outside; (-150, -70) is about 86 mm away, so it is inside. y = 201 lies past the 40
    // planes of 5 mm.
    for (const Case& c : {Case{{0, 0, 0}, 20, 20, true}, {{-199, 199, 0}, 20, 20, true},
                          {{0, 0, 99.9}, 20, 20, true}, {{0, 0, 101}, 20, 20, false},
                          // On the surface but in no cell: the grid ends at z = 100 mm.
                          {{0, 0, 100}, 20, 20, false},
                          {{0, 201, 0}, 20, 20, false}, {{150, 0, 90}, 20, 20, false},
                          {{-150, 0, -70}, 20, 20, true},
                          // Inside a phantom wider than the grid, but beyond the grid.
                          {{210, 0, 0}, 30, 20, false}, {{0, 0, 100}, 20, 30, false}}) {
        // Returns a message for an unusable point and nothing for a usable one. The two messages
        // checked below tell the phantom check from the grid check.
        const auto problem = profilePointProblem(c.point, c.a, c.b);
        EXPECT_EQ(!problem.has_value(), c.usable) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
    EXPECT_NE(profilePointProblem({0, 0, 101}, 20, 20)->find("outside the phantom"), std::string::npos);
    EXPECT_NE(profilePointProblem({210, 0, 0}, 30, 20)->find("beyond the dose grid"), std::string::npos);
}

TEST(DoseProfiles, CellOfACoordinate)
{
    // Cells are counted outward from the centre on either side: |c| / width rounded down, plus 1.
    // A boundary such as 1 mm at width 1, or -5 mm at width 5, therefore belongs to the outer
    // cell.
    EXPECT_EQ(foldedCellOf(0, 1), 1);
    EXPECT_EQ(foldedCellOf(0.99, 1), 1);
    EXPECT_EQ(foldedCellOf(1, 1), 2);
    EXPECT_EQ(foldedCellOf(-1.5, 1), 2);
    EXPECT_EQ(foldedCellOf(4.9, 5), 1);
    EXPECT_EQ(foldedCellOf(-5, 5), 2);
}

TEST(DoseProfiles, RowsRunThroughThePointsCellAlongEachAxis)
{
    const auto dose = dose_patterns::linearDose();
    const auto errors = dose_patterns::uniformDose(0.5);
    // The point (-30.2, 12, 7.9) mm lies in cell x 31, plane 3, z 8.
    const auto rows = doseProfiles(*dose, errors.get(), {-30.2, 12, 7.9}, 20, 20);
    // One row per unfolded voxel through the point along each axis: 400 along x, then 80 along y,
    // then 200 along z.
    ASSERT_EQ(rows.size(), std::size_t(400 + 80 + 200));
    struct Case {
        std::size_t row;
        char axis;
        std::array<double, 3> position;
        int x, y, z;
    };
    // The two fixed coordinates are the centres of the point's cell, keeping the point's sign:
    // -30.5, 12.5 and 7.5. The moving coordinate steps over voxel centres, so row 439 is y =
    // -197.5 + 5 x 39 = -2.5 (plane 1) and row 580 is z = -99.5 + 100 = 0.5 (cell 1).
    for (const Case& c : {
             Case{0, 'x', {-199.5, 12.5, 7.5}, 200, 3, 8}, {199, 'x', {-0.5, 12.5, 7.5}, 1, 3, 8},
             {200, 'x', {0.5, 12.5, 7.5}, 1, 3, 8}, {399, 'x', {199.5, 12.5, 7.5}, 200, 3, 8},
             {400, 'y', {-30.5, -197.5, 7.5}, 31, 40, 8}, {439, 'y', {-30.5, -2.5, 7.5}, 31, 1, 8},
             {479, 'y', {-30.5, 197.5, 7.5}, 31, 40, 8}, {480, 'z', {-30.5, 12.5, -99.5}, 31, 3, 100},
             {580, 'z', {-30.5, 12.5, 0.5}, 31, 3, 1}, {679, 'z', {-30.5, 12.5, 99.5}, 31, 3, 100},
         }) {
        const ProfileRow& row = rows[c.row];
        EXPECT_EQ(row.axis, c.axis) << c.row;
        EXPECT_EQ(row.position, c.position) << c.row;
        EXPECT_EQ(row.dose, (ComponentValues{linear(c.x, c.y, c.z), 2 * linear(c.x, c.y, c.z),
                                             3 * linear(c.x, c.y, c.z)}))
            << c.row;
        ASSERT_TRUE(row.standardError);
        // uniformDose(0.5) puts 0.5 in every component; here it is the total's error that is
        // checked.
        EXPECT_EQ((*row.standardError)[2], 0.5);
    }
    // Cells outside the phantom's rounded end, and one it partly fills.
    const auto corner = doseProfiles(*dose, nullptr, {0, 0, 95.5}, 20, 20);
    EXPECT_EQ(corner[399].phantomFraction, 0.0); // x 199..200 at z 95..96
    // At x = 0.5 the cell lies wholly inside the phantom. With no error grid passed, the row
    // carries no standard error.
    EXPECT_EQ(corner[200].phantomFraction, 1.0);
    EXPECT_FALSE(corner[200].standardError);
}
