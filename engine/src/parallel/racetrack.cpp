#include "racetrack.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace orvcalc::parallel {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The roots s1 <= s2 of |(x, z) + s (ux, uz) - (cx, 0)| = r; false without a real root.
bool circleRoots(double x, double z, double ux, double uz, double cx, double r, double& s1, double& s2)
{
    const double px = x - cx;
    const double a = ux * ux + uz * uz;
    if (a == 0.0) return false;
    const double b = px * ux + z * uz; // half the linear coefficient
    const double c = px * px + z * z - r * r;
    const double disc = b * b - a * c;
    if (disc < 0.0) return false;
    const double root = std::sqrt(disc);
    // The root of larger magnitude first, then the other from the product (no cancellation).
    const double q = b > 0 ? -(b + root) : -(b - root);
    if (q == 0.0) {
        s1 = s2 = 0.0;
        return true;
    }
    const double first = q / a, second = c / q;
    s1 = std::fmin(first, second);
    s2 = std::fmax(first, second);
    return true;
}

} // namespace

bool Racetrack::entry(double x, double z, double ux, double uz, double& s) const
{
    const double a = halfFlatLength, b = radius;
    double best = infinity;
    // The flat faces z = -B (from below) and z = +B (from above).
    if (uz != 0.0) {
        const double face = uz > 0 ? -b : b;
        const double t = (face - z) / uz;
        if (t >= 0.0 && std::fabs(x + t * ux) <= a) best = t;
    }
    // The rounded ends, each only where it bounds the section (x >= A right, x <= -A left;
    // for A = 0 the two are halves of one circle).
    for (int side : {1, -1}) {
        double s1, s2;
        if (!circleRoots(x, z, ux, uz, side * a, b, s1, s2)) continue;
        const double t = s1 >= 0.0 ? s1 : (s2 >= 0.0 ? 0.0 : -1.0);
        if (t < 0.0) continue;
        if (side * (x + t * ux) >= a && t < best) best = t;
    }
    if (best == infinity) return false;
    s = best;
    return true;
}

double Racetrack::exit(double x, double z, double ux, double uz) const
{
    const double a = halfFlatLength, b = radius;
    if (ux == 0.0 && uz == 0.0) return infinity;
    double best = infinity;
    if (uz != 0.0) {
        const double t = ((uz > 0 ? b : -b) - z) / uz;
        if (std::fabs(x + t * ux) <= a) best = std::fmax(t, 0.0);
    }
    for (int side : {1, -1}) {
        double s1, s2;
        if (!circleRoots(x, z, ux, uz, side * a, b, s1, s2)) continue;
        if (side * (x + s2 * ux) >= a && s2 < best) best = std::fmax(s2, 0.0);
    }
    return best == infinity ? 0.0 : best;
}

} // namespace orvcalc::parallel
