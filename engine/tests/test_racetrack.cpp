// The racetrack section's entry and exit points against a reference found by marching along the
// ray with the inside test and bisecting the crossing, for dense sets of rays, near-vertical and
// grazing ones included, on a flat, a square and a round section.

#include "parallel/racetrack.h"

#include <gtest/gtest.h>

#include <cmath>

using orvcalc::parallel::Racetrack;

namespace {

bool inside(const Racetrack& r, double x, double z)
{
    const double ax = std::fabs(x);
    if (std::fabs(z) > r.radius) return false;
    if (ax <= r.halfFlatLength) return true;
    return (ax - r.halfFlatLength) * (ax - r.halfFlatLength) + z * z <= r.radius * r.radius;
}

// The first change of inside(...) along the ray from `from` to `reach`, to 1e-10 cm; -1 when
// none (the caller knows none lies before `from`).
double crossing(const Racetrack& r, double x, double z, double ux, double uz, double from, double reach)
{
    const bool start = inside(r, x, z);
    constexpr double step = 1e-3;
    for (double s = from + step; s < reach; s += step) {
        if (inside(r, x + s * ux, z + s * uz) == start) continue;
        double low = s - step, high = s;
        while (high - low > 1e-10) {
            const double mid = 0.5 * (low + high);
            (inside(r, x + mid * ux, z + mid * uz) == start ? low : high) = mid;
        }
        return 0.5 * (low + high);
    }
    return -1.0;
}

TEST(Racetrack, EntryAndExitPointsMatchTheReferenceForDenseRays)
{
    for (const Racetrack& section : {Racetrack{10, 10}, Racetrack{0, 5}, Racetrack{15, 8}}) {
        int entering = 0;
        for (int source = 0; source < 36; ++source) {
            // Focal spots 60 cm from the centre all round.
            const double theta = (source + 0.5) * 2.0 * M_PI / 36;
            const double sx = 60 * std::sin(theta), sz = -60 * std::cos(theta);
            for (int ray = -200; ray <= 200; ++ray) {
                // Fan angles across +-0.4 rad, denser near the central ray, with rays within
                // 1e-6 rad of the vertical.
                const double fan = 0.4 * std::pow(ray / 200.0, 3) + (ray == 0 ? 1e-7 : 0.0);
                double alpha = -theta + fan;
                if (source == 0 && ray == 1) alpha = 1e-7; // almost parallel to z
                const double ux = std::sin(alpha), uz = std::cos(alpha);
                // The section lies between 60 - A - B and 60 + A + B cm from the focal spot.
                const double extent = section.halfFlatLength + section.radius;
                const double reference = crossing(section, sx, sz, ux, uz, 59 - extent, 61 + extent);
                double s = -1;
                const bool enters = section.entry(sx, sz, ux, uz, s);
                if (reference < 0) {
                    // A ray the marching misses may graze the section by less than its step.
                    if (enters) {
                        const double x = sx + s * ux, z = sz + s * uz;
                        EXPECT_TRUE(inside(section, x - 1e-6 * x, z - 1e-6 * z)) << theta << " " << fan;
                    }
                    continue;
                }
                ASSERT_TRUE(enters) << theta << " " << fan;
                ASSERT_NEAR(s, reference, 1e-4) << theta << " " << fan;
                ++entering;
                // From a point inside, the exit.
                const double depth = s + 0.37;
                const double x = sx + depth * ux, z = sz + depth * uz;
                if (!inside(section, x, z)) continue;
                ASSERT_NEAR(section.exit(x, z, ux, uz), crossing(section, x, z, ux, uz, 0, 2 * extent + 1), 1e-4)
                    << theta << " " << fan;
            }
        }
        EXPECT_GT(entering, 36 * 200);
    }
}

} // namespace
