/*
 * Reads a point typed as three comma-separated numbers, checks it against the phantom and the dose
 * grid, and builds the three profiles through it. Every signed coordinate is folded by
 * foldedCellOf to a 1-based cell counted from the centre line, so a position and its mirror image
 * read the same stored cell. Both the check and the profile builder use this folding, so a point
 * that passes profilePointProblem only addresses cells inside the grid.
 */
#include "dose_profiles.h"

#include "decimal_text.h"
#include "phantom_geometry.h"

#include <charconv>
#include <cmath>

namespace {

// Cell widths and cell counts in mm along x, y and z. A profile along an axis spans 2 * count
// cells of that width.
constexpr double cellWidth[3] = {1.0, 5.0, 1.0};
constexpr int cellCount[3] = {ResultDose::lateralCells, ResultDose::planes, ResultDose::depthCells};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The centre of the folded cell holding `coordinate`, on the coordinate's side.
double cellCentre(double coordinate, double width)
{
    // Example: -3.2 with width 1 falls in cell 4, whose centre is 3.5, so the result is -3.5.
    // signbit treats -0.0 as negative, giving -0.5.
    const double centre = (foldedCellOf(coordinate, width) - 0.5) * width;
    return std::signbit(coordinate) ? -centre : centre;
}

} // namespace

std::optional<ProfilePoint> parseProfilePoint(std::string_view text)
{
    double values[3];
    for (int i = 0; i < 3; ++i) {
        // The first two items end at a comma and the third takes the rest. So "1,2,3,4" fails,
        // because its third item "3,4" is not a whole number.
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        std::string_view item = trimmed(text.substr(0, comma));
        // from_chars does not accept a leading '+', so one is dropped before parsing.
        if (!item.empty() && item.front() == '+')
            item.remove_prefix(1);
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), values[i]);
        // The whole item must be consumed. from_chars accepts "inf" and "nan", so the finiteness
        // check is what rejects them.
        if (item.empty() || error != std::errc() || end != item.data() + item.size()
            || !std::isfinite(values[i]))
            return std::nullopt;
        text.remove_prefix(i < 2 ? comma + 1 : text.size());
    }
    return ProfilePoint{values[0], values[1], values[2]};
}

std::optional<std::string> profilePointProblem(const ProfilePoint& point, double phantomA,
                                               double phantomB)
{
    // The coordinates are written at six significant digits, with "." as the decimal point.
    const std::string where = "(" + decimalText(point.x) + ", " + decimalText(point.y) + ", "
                              + decimalText(point.z) + ") mm";
    if (!insidePhantom(point.x, point.y, point.z, phantomA, phantomB))
        return "the point " + where + " is outside the phantom (a = " + decimalText(phantomA)
               + " cm, b = " + decimalText(phantomB) + " cm, 400 mm long)";
    const double coordinates[3] = {point.x, point.y, point.z};
    // x = 200 falls in cell 201, beyond the 200 lateral cells, so the grid limits are strict: |x|
    // < 200.
    for (int axis = 0; axis < 3; ++axis)
        if (foldedCellOf(coordinates[axis], cellWidth[axis]) > cellCount[axis])
            return "the point " + where + " is beyond the dose grid (|x| < 200, |y| < 200, |z| < 100 mm)";
    return std::nullopt;
}

int foldedCellOf(double coordinate, double width)
{
    return static_cast<int>(std::floor(std::fabs(coordinate) / width)) + 1;
}

std::vector<ProfileRow> doseProfiles(const ResultDose& dose, const ResultDose* standardErrors,
                                     const ProfilePoint& point, double phantomA, double phantomB)
{
    // These are the signed centres of the cell holding the point, and they stay fixed while one
    // coordinate sweeps.
    const double through[3] = {cellCentre(point.x, 1.0), cellCentre(point.y, 5.0),
                               cellCentre(point.z, 1.0)};
    std::vector<ProfileRow> rows;
    for (int axis = 0; axis < 3; ++axis) {
        const int cells = cellCount[axis];
        for (int i = 0; i < 2 * cells; ++i) {
            ProfileRow row;
            row.axis = "xyz"[axis];
            row.position = {through[0], through[1], through[2]};
            // Along x, i = 0 gives -199.5 and i = 399 gives 199.5. Along y, the width of 5 gives
            // -197.5 .. 197.5.
            row.position[axis] = (i - cells + 0.5) * cellWidth[axis];
            // Each signed position is folded back to its stored cell, so the two halves of a
            // profile mirror each other.
            const int x = foldedCellOf(row.position[0], 1.0);
            const int y = foldedCellOf(row.position[1], 5.0);
            const int z = foldedCellOf(row.position[2], 1.0);
            // The phantom fraction depends only on x and z, since the cross-section does not
            // change along the body axis.
            row.phantomFraction = cellPhantomFraction(x, z, phantomA, phantomB);
            ComponentValues errors{};
            for (int c = 0; c < 3; ++c) {
                // componentsInOrder gives the stored component for each of the row's three slots.
                row.dose[c] = dose(componentsInOrder[c], x, y, z);
                if (standardErrors)
                    errors[c] = (*standardErrors)(componentsInOrder[c], x, y, z);
            }
            // Without a sidecar the row's standardError stays empty, and does not become zeros.
            if (standardErrors)
                row.standardError = errors;
            rows.push_back(row);
        }
    }
    return rows;
}
