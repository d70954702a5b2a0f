#include "phantom_geometry.h"

#include "result_dose.h"

#include <algorithm>
#include <cmath>

namespace {

// In the quadrant x, z >= 0 the cross-section is 0 <= z <= B, 0 <= x <= g(z) with
// g(z) = A + sqrt(B^2 - z^2), decreasing in z.
struct Racetrack {
    double A, B; // half the straight length and the radius, mm

    double edge(double z) const { return A + std::sqrt(std::max(0.0, B * B - z * z)); }
    // The z at which the edge reaches x = c (B when it never comes down to c, 0 when it
    // never reaches up to it).
    double heightAt(double c) const
    {
        if (c <= A)
            return B;
        if (c >= A + B)
            return 0;
        return std::sqrt(B * B - (c - A) * (c - A));
    }
    // The integral of sqrt(B^2 - z^2) from 0 to z (0 <= z <= B).
    double roundArea(double z) const
    {
        const double s = std::clamp(z / B, -1.0, 1.0);
        return 0.5 * (z * std::sqrt(std::max(0.0, B * B - z * z)) + B * B * std::asin(s));
    }
};

} // namespace

double racetrackAreaIn(double x0, double x1, double z0, double z1, double phantomA,
                       double phantomB)
{
    if (!(phantomB > 0) || x1 <= x0 || z1 <= z0)
        return 0;
    const Racetrack shape{5 * std::max(0.0, phantomA), 5 * phantomB};
    const double top = std::min(z1, shape.B);
    if (top <= z0)
        return 0;
    // Over z, the width inside the rectangle is the full x1 - x0 below the height where the
    // edge passes x1, edge - x0 up to the height where it passes x0, and 0 above.
    const double full = std::clamp(shape.heightAt(x1), z0, top);
    const double partial = std::clamp(shape.heightAt(x0), z0, top);
    const double edgeArea = (shape.A - x0) * (partial - full) + shape.roundArea(partial)
                            - shape.roundArea(full);
    return (x1 - x0) * (full - z0) + std::max(0.0, edgeArea);
}

double cellPhantomFraction(int x, int z, double phantomA, double phantomB)
{
    return std::clamp(racetrackAreaIn(x - 1, x, z - 1, z, phantomA, phantomB), 0.0, 1.0);
}

double phantomOctantVolume(double phantomA, double phantomB)
{
    const double planeLength = 5.0 * ResultDose::planes; // 200 mm, the phantom's half-length
    return planeLength * racetrackAreaIn(0, ResultDose::lateralCells, 0, ResultDose::depthCells,
                                         phantomA, phantomB);
}

bool insidePhantom(double x, double y, double z, double phantomA, double phantomB)
{
    if (!(std::fabs(y) <= 5.0 * ResultDose::planes) || !(phantomB > 0))
        return false;
    const double halfLength = 5 * std::max(0.0, phantomA);
    const double radius = 5 * phantomB;
    const double beyond = std::max(0.0, std::fabs(x) - halfLength);
    return std::fabs(z) <= radius && beyond * beyond + z * z <= radius * radius;
}
