#pragma once
// Three dose profiles through a chosen point: along x (lateral), y (body axis) and z
// (thickness), across the whole grid with every mirror image, each row one cell with its
// primary, scattered and total dose (and standard errors when the run's sidecar is loaded).

#include "dose_summary.h"
#include "result_dose.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A point in mm from the centre (x lateral, y body axis, z thickness).
struct ProfilePoint {
    double x = 0, y = 0, z = 0;
};

// "X,Y,Z" in mm ("." as decimal point, blanks allowed around the numbers), or nothing when
// the text is not three finite numbers.
std::optional<ProfilePoint> parseProfilePoint(std::string_view text);

// Why the point cannot carry profiles (outside the phantom, or beyond the grid), or nothing.
std::optional<std::string> profilePointProblem(const ProfilePoint& point, double phantomA,
                                               double phantomB);

struct ProfileRow {
    char axis = 'x';                   // the profile: 'x', 'y' or 'z'
    std::array<double, 3> position{};  // the cell's centre, mm (x, y, z), signed
    double phantomFraction = 0;        // the part of the cell the phantom fills, 0..1
    ComponentValues dose{};            // primary, scattered, total
    std::optional<ComponentValues> standardError;
};

// The cell holding a coordinate: cell i (1-based) covers (i - 1) w .. i w from the centre
// line, as the engine bins its deposits; a coordinate on a boundary belongs to the outer cell.
int foldedCellOf(double coordinate, double cellWidth);

// Along x: 400 rows, x = -199.5 .. 199.5; along y: 80 rows, y = -197.5 .. 197.5; along z: 200
// rows, z = -99.5 .. 99.5; the other two coordinates are those of the cell holding the point
// (with the point's signs). The point must be inside the grid.
std::vector<ProfileRow> doseProfiles(const ResultDose& dose, const ResultDose* standardErrors,
                                     const ProfilePoint& point, double phantomA, double phantomB);
