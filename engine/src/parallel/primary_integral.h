#pragma once
// The expected primary dose of a single-energy scan without bowtie, by integration rather than
// simulation: an independent check of the refined model's primary dose. The integral runs over
// a continuous rotation and the fan and cone angles on a fine grid; each ray of the source's
// construction enters the phantom, and between depths t0 and t1 inside it its primary photon
// deposits on average (k / mu)(e^-mu t0 - e^-mu t1), with mu the attenuation coefficient and k
// the energy the transport's rules deposit per cm (its first interaction's expected deposit).
// The deposits are gathered in boxes of 1 cm in |x| and |z| by 0.5 cm in |y| (folded like the
// dose grid), walked independently of the engine's own grid walk.

#include "../run_conditions.h"

#include <vector>

namespace orvcalc::parallel {

class PrimaryIntegral {
public:
    static constexpr int boxesX = 40, boxesY = 40, boxesZ = 20; // |x| < 40, |y| < 20, |z| < 20 cm

    // `mu` (per cm) and `k` (keV per cm) at the beam's energy.
    PrimaryIntegral(const RunConditions& conditions, double mu, double k);

    // Integrates with `angles` tube angles over the quarter turn and `fans` x `cones` rays each.
    // With `coneShare` below 1, only that share of the cone (from the axial plane) is sampled,
    // for boxes near the axial plane that the rest cannot reach.
    void integrate(int angles, int fans, int cones, double coneShare = 1.0);

    // The mean expected primary energy per emitted photon and dose cell (0.005 cm^3) over the
    // 1 cm box (bx, bz) of the central 0.5 cm along the body axis.
    double box(int bx, int bz) const;

private:
    void walk(double x, double y, double z, double ux, double uy, double uz, double length, double share);

    const RunConditions& conditions_;
    double mu_, k_;
    std::vector<double> boxes_;
};

} // namespace orvcalc::parallel
