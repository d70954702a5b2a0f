/*
 * Integrates the expected primary deposit over the scan without simulation. integrate reuses the
 * tube angles, rays and racetrack of the source for every ray that enters the phantom. walk splits
 * each ray at box boundaries and adds the attenuated deposit to folded boxes, and box reads the
 * central y slab. integrate must run before box.
 */
#include "primary_integral.h"

#include "racetrack.h"

#include <algorithm>
#include <cmath>

namespace orvcalc::parallel {

PrimaryIntegral::PrimaryIntegral(const RunConditions& conditions, double mu, double k)
    : conditions_(conditions), mu_(mu), k_(k)
{
}

void PrimaryIntegral::integrate(int angles, int fans, int cones, double coneShare)
{
    constexpr double quarterTurn = 1.5707963267948966;
    const RunConditions& c = conditions_;
    // The boxes are cleared, so each integrate call starts over.
    boxes_.assign(boxesX * boxesY * boxesZ, 0.0);
    const double d = c.sourceAxisDistance;
    const Racetrack section{c.phantomHalfFlatLength, c.phantomRadius};
    // Each ray carries an equal part of coneShare, so the sum is an average over all angles, fans
    // and cones.
    const double share = coneShare / (static_cast<double>(angles) * fans * cones);
    for (int a = 0; a < angles; ++a) {
        // Midpoints of equal steps over the quarter turn; the source sits at (D sin theta, -D cos
        // theta).
        const double theta = (a + 0.5) * quarterTurn / angles;
        const double sinT = std::sin(theta), cosT = std::cos(theta);
        for (int f = 0; f < fans; ++f) {
            const double tanFan = std::tan(((f + 0.5) / fans - 0.5) * c.fullFanAngle);
            for (int g = 0; g < cones; ++g) {
                // Only the positive half of the cone is sampled, so uy >= 0 and the y fold covers
                // the other half.
                const double tanCone = std::tan((g + 0.5) / cones * coneShare * c.halfConeAngle);
                double ux = -sinT + tanFan * cosT, uy = tanCone, uz = cosT + tanFan * sinT;
                const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
                ux /= length;
                uy /= length;
                uz /= length;
                const double sx = sinT * d, sz = -cosT * d;
                double entry;
                // Rays are dropped when they miss the section or when they reach an end face
                // before the side.
                if (!section.entry(sx, sz, ux, uz, entry) || std::fabs(entry * uy) > c.phantomHalfLength)
                    continue;
                const double x = sx + entry * ux, y = entry * uy, z = sz + entry * uz;
                double exit = section.exit(x, z, ux, uz);
                // Only the +y end face can cut the ray short, because uy is never negative.
                if (uy > 0) exit = std::min(exit, (c.phantomHalfLength - y) / uy);
                walk(x, y, z, ux, uy, uz, exit, share);
            }
        }
    }
}

// Reads the by = 0 slab. A 1 x 1 x 0.5 cm box holds 100 cells of 0.005 cm^3, hence the division.
double PrimaryIntegral::box(int bx, int bz) const { return boxes_[bz * boxesX + bx] / (10 * 10); }

// Every crossing of a box boundary (whole cm in x and z, half cm in y, both signs) along the
// ray, sorted; each piece's expected deposit goes to the folded box of its midpoint.
void PrimaryIntegral::walk(double x, double y, double z, double ux, double uy, double uz,
                           double length, double share)
{
    std::vector<double> crossings{0.0, length};
    const auto planes = [&](double start, double direction, double spacing) {
        if (direction == 0) return;
        const double end = start + length * direction;
        // The plane indices span both ends. Crossings outside (0, length) are discarded, and the
        // ends 0 and length are already present.
        const int first = static_cast<int>(std::floor(std::min(start, end) / spacing)),
                  last = static_cast<int>(std::ceil(std::max(start, end) / spacing));
        for (int k = first; k <= last; ++k) {
            const double t = (k * spacing - start) / direction;
            if (t > 0 && t < length) crossings.push_back(t);
        }
    };
    planes(x, ux, 1.0);
    planes(y, uy, 0.5);
    planes(z, uz, 1.0);
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        const double t0 = crossings[i], t1 = crossings[i + 1], mid = 0.5 * (t0 + t1);
        // The absolute values fold the negative sides onto the positive boxes; y is counted in
        // half centimetres.
        const int bx = static_cast<int>(std::fabs(x + mid * ux)), by = static_cast<int>(std::fabs(y + mid * uy) * 2),
                  bz = static_cast<int>(std::fabs(z + mid * uz));
        // Pieces beyond the grid are dropped. Each piece adds share times (k / mu)(e^-mu t0 -
        // e^-mu t1), measured from the entry point.
        if (bx < boxesX && by < boxesY && bz < boxesZ)
            boxes_[(by * boxesZ + bz) * boxesX + bx] += share * k_ / mu_ * (std::exp(-mu_ * t0) - std::exp(-mu_ * t1));
    }
}

} // namespace orvcalc::parallel
