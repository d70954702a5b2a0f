/*
 * Averages dose over what the results window shows and picks colour-scale tops. Each cell is
 * visited once per mirrored image. An image is kept when the cell's centre is inside the racetrack
 * and its painted pixel is inside the dragged rectangle. addImages accumulates dose into
 * RegionMeans and errors into a separate sum array. finish must then run once to turn the sums
 * into means. The automatic tops use the same racetrack test to collect the total dose, or its
 * relative standard error, for a nearest-rank 99th percentile.
 */
#include "dose_region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// This maps each output slot to a stored component: slot 0 (primary) reads 1, slot 1 (scattered)
// reads 2, and slot 2 (total) reads 0, matching drawAxialMaps.
constexpr int primaryTotal[3] = {1, 2, 0}; // primary, scattered, total

struct Bounds {
    double left, right, top, bottom;
    // The corners are sorted, so a rectangle dragged in any direction gives the same bounds.
    explicit Bounds(const MapRectangle& r)
        : left(std::min(r.x1, r.x2)), right(std::max(r.x1, r.x2)), top(std::min(r.y1, r.y2)),
          bottom(std::max(r.y1, r.y2))
    {
    }
    // The edges are inclusive, so a pixel on the rectangle's border counts.
    bool holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Adds one cell (its values and errors) once for each of its four shown images, mirrored by
// the signs (sx, sz), that the test accepts.
template <typename Accept>
void addImages(RegionMeans& means, std::array<double, 3>& errorSums, const ResultDose& dose,
               const ResultDose* errors, int x, int y, int z, Accept accept)
{
    // The callers pass nonzero coordinates, so the four images are four distinct pixels and none
    // is counted twice.
    for (double sx : {1.0, -1.0}) {
        for (double sz : {1.0, -1.0}) {
            if (!accept(sx, sz))
                continue;
            ++means.cells;
            for (int c = 0; c < 3; ++c) {
                means.mean[c] += dose(primaryTotal[c], x, y, z);
                if (errors)
                    errorSums[c] += (*errors)(primaryTotal[c], x, y, z);
            }
        }
    }
}

void finish(RegionMeans& means, const std::array<double, 3>& errorSums, bool withErrors)
{
    // An empty region gets zero means, cells = 0 and no standard error, so callers can tell it
    // apart from a zero dose.
    if (means.cells == 0) {
        means.mean = {};
        return;
    }
    // Every accepted image weighs the same, so a cell whose four images are all marked counts four
    // times.
    for (double& m : means.mean)
        m /= means.cells;
    if (withErrors) {
        std::array<double, 3> bound{};
        for (int c = 0; c < 3; ++c)
            bound[c] = errorSums[c] / means.cells;
        means.standardError = bound;
    }
}

double percentile99(std::vector<double>& values)
{
    // The nearest-rank percentile: the smallest value with at least 99 % of the values at or
    // below it.
    const std::size_t rank =
        static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    // With 150 values the rank is ceil(148.5) = 149, so index 148 is returned. nth_element
    // reorders the caller's vector, which is why it is taken by non-const reference.
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

} // namespace

bool insideRacetrack(double x, double z, double phantomA, double phantomB)
{
    // Phantom sizes are in cm, so 5a mm is half the straight part and 5b mm the radius.
    const double halfLength = 5 * phantomA; // mm
    const double radius = 5 * phantomB;
    // On the straight part, beyond is 0 and the test becomes |z| <= radius. Example: a = b = 20
    // and (120, 0) gives beyond = 20, which is inside.
    const double beyond = std::max(0.0, std::fabs(x) - halfLength);
    return beyond * beyond + z * z <= radius * radius;
}

RegionMeans axialRegionMeans(const ResultDose& dose, const ResultDose* standardErrors, int plane,
                             double phantomA, double phantomB, const MapRectangle& region)
{
    const Bounds bounds(region);
    RegionMeans means;
    std::array<double, 3> errorSums{};
    for (int z = 1; z <= ResultDose::depthCells; ++z) {
        for (int x = 1; x <= ResultDose::lateralCells; ++x) {
            // The map paints cell (x, z) at the pixels (+-x, +-z), which the user marks; the
            // cell itself covers x - 1 .. x and z - 1 .. z mm from the centre lines.
            const bool inside = insideRacetrack(x - 0.5, z - 0.5, phantomA, phantomB);
            // The racetrack test uses the cell's centre once per cell. Only the rectangle test
            // differs between the four images.
            addImages(means, errorSums, dose, standardErrors, x, plane, z,
                      [&](double sx, double sz) { return inside && bounds.holds(sx * x, sz * z); });
        }
    }
    finish(means, errorSums, standardErrors != nullptr);
    return means;
}

RegionMeans sagittalRegionMeans(const ResultDose& dose, const ResultDose* standardErrors,
                                double phantomB, const MapRectangle& region)
{
    const Bounds bounds(region);
    const double halfThickness = 5 * phantomB;
    RegionMeans means;
    std::array<double, 3> errorSums{};
    for (int y = 1; y <= ResultDose::planes; ++y) {
        for (int z = 1; z <= ResultDose::depthCells; ++z) {
            // Plane y is painted as the band 5y - 5 .. 5y along the body axis (its middle
            // marks it), row z at +-z.
            const bool inside = z - 0.5 <= halfThickness;
            addImages(means, errorSums, dose, standardErrors, 1, y, z, [&](double sy, double sz) {
                // Each image is marked at the middle of its band: plane 1 sits at +-2.5.
                return inside && bounds.holds(sy * (5.0 * y - 2.5), sz * z);
            });
        }
    }
    finish(means, errorSums, standardErrors != nullptr);
    return means;
}

std::optional<double> relativeStandardError(const ResultDose& dose,
                                            const ResultDose& standardErrors, int x, int plane,
                                            int z)
{
    // !(total > 0) also turns away negative and NaN totals.
    const double total = dose(0, x, plane, z);
    if (!(total > 0))
        return std::nullopt;
    return standardErrors(0, x, plane, z) / total;
}

std::optional<double> automaticScaleTop(const ResultDose& dose, int plane, double phantomA,
                                        double phantomB)
{
    std::vector<double> values;
    for (int z = 1; z <= ResultDose::depthCells; ++z)
        for (int x = 1; x <= ResultDose::lateralCells; ++x)
            if (insideRacetrack(x - 0.5, z - 0.5, phantomA, phantomB))
                values.push_back(dose(0, x, plane, z));
    if (values.empty())
        return std::nullopt;
    const double top = percentile99(values);
    // A plane whose 99th percentile is 0 gives nothing, because doseLevel divides by the top and a
    // zero top would break it.
    return top > 0 ? std::optional<double>(top) : std::nullopt;
}

std::optional<double> automaticUncertaintyTop(const ResultDose& dose,
                                              const ResultDose& standardErrors, int plane,
                                              double phantomA, double phantomB)
{
    std::vector<double> values;
    // Cells without dose are left out instead of counted as 0, so they cannot pull the percentile
    // down.
    for (int z = 1; z <= ResultDose::depthCells; ++z)
        for (int x = 1; x <= ResultDose::lateralCells; ++x)
            if (insideRacetrack(x - 0.5, z - 0.5, phantomA, phantomB))
                if (const auto relative = relativeStandardError(dose, standardErrors, x, plane, z))
                    values.push_back(*relative);
    if (values.empty())
        return std::nullopt;
    const double top = percentile99(values);
    return top > 0 ? std::optional<double>(top) : std::nullopt;
}
