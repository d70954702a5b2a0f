#pragma once
// The scan as the parallel mode emits it, and the air-kerma reference the doses are divided
// by. The work is cut into emission units; each unit emits a fixed number of photons, each with
// its own random numbers.
//
// The specified model follows the engine's scan rules: nine tube positions and energy bins as
// units, the rules' entry points (solved in single precision), and the reference as the window
// at the rotation centre would count it (its expected count, without noise).
//
// The refined model stands for a continuous rotation: each photon's tube angle is drawn
// uniformly over the quarter turn (the folding of the grid makes it a full turn), so a unit is
// an energy bin with the nine positions' photons. Entry points are the ray's intersection with
// the phantom in double precision, and the reference is the expected free-in-air kerma at the
// rotation centre itself, on the central ray, from the source's own angular density there.

#include "../photon_source.h"
#include "../run_conditions.h"
#include "../run_options.h"
#include "photon_histories.h"

#include <cstdint>
#include <vector>

namespace orvcalc::parallel {

struct EmissionUnit {
    std::uint32_t id = 0;     // names the unit's random numbers: stage * 1024 + bin
    ScanStage stage;          // the tube position (the specified model's)
    double tanTubeAngle = 0;  // tan(theta) of the stage
    std::int32_t bin = 0;     // the energy bin
    float energy = 0;         // 0.5 * bin keV
    float filterAttenuation = 0;
    std::int64_t photons = 0; // emitted in the whole run
};

// The filtration profile with a direct index into it: the excess path over the central ray at
// lateral offset d, by the profile's own interpolation (the same values as bowtiePath), found
// without searching the profile from its first point.
class BowtieProfile {
public:
    explicit BowtieProfile(const RunConditions& conditions);
    float excessPath(float lateralOffset) const;

private:
    static constexpr int cellCount = 4096;
    const RunConditions& conditions_;
    double cellsPerCm_ = 0;
    std::vector<std::int32_t> firstPoint_; // per cell of d: a profile point at or before the answer
};

class ScanSource {
public:
    ScanSource(const RunConditions& conditions, const InteractionData& data, SourceModel model,
               Emission emission = Emission::uniformAngle);

    const std::vector<EmissionUnit>& units() const { return units_; }
    std::int64_t histories() const { return histories_; }

    // Emits one photon of `unit`: false when its ray misses the phantom.
    bool emit(const EmissionUnit& unit, HistoryRandom& random, ParallelPhoton& photon) const;

    // The air-kerma reference of the whole run, in the engine's normalisation (the sum a
    // 1 cm x 0.5 cm window at the rotation centre collects): for the specified model that
    // window's expected count, for the refined model its limit for a window shrunk to the
    // central ray. Neither carries statistical noise.
    double referenceKermaSum() const { return referenceKermaSum_; }
    // The same for the other model's reference (for comparing the two).
    double windowKermaSum() const { return windowKermaSum_; }
    double centralRayKermaSum() const { return centralRayKermaSum_; }
    // The relative standard error the window's own count would have (the exact mode's
    // reference carries it): its variance over the photons, from the same distributions.
    double windowEstimateRelativeError() const;

private:
    const RunConditions& conditions_;
    SourceModel model_;
    Emission emission_;
    BowtieProfile bowtie_;
    std::vector<EmissionUnit> units_;
    std::int64_t histories_ = 0;
    bool emitSpecified(const EmissionUnit& unit, HistoryRandom& random, ParallelPhoton& photon) const;
    bool emitRefined(const EmissionUnit& unit, HistoryRandom& random, ParallelPhoton& photon) const;
    // The energy, weight and component of a primary photon emitted at tan(fan), tan(cone).
    void setPrimaryWeight(const EmissionUnit& unit, double tanFan, double tanCone, ParallelPhoton& photon) const;

    double referenceKermaSum_ = 0, windowKermaSum_ = 0, centralRayKermaSum_ = 0;
    double windowEstimateVariance_ = 0;
};

// The weight that makes draws uniform in fan and cone angle uniform per solid angle: the solid
// angle per fan and cone angle of the direction (tan fan, tan cone, 1) relative to the central
// ray's, (1 + a^2)(1 + b^2) / (1 + a^2 + b^2)^(3/2) for a = tan fan, b = tan cone. It is 1 on
// the central ray, so the reference there is the same for both emissions.
double isotropicWeight(double tanFan, double tanCone);

// What the reference window scores of one bin's photons, per photon: the expected bowtie
// weight of a photon that passes it, E[w 1(d <= 0.5, e <= 0.5)], and of its square, from the
// source's own uniform fan and cone angles.
struct WindowMoments {
    double weight = 0;        // E[w 1(window)]
    double weightSquared = 0; // E[w^2 1(window)]
};
WindowMoments windowMoments(const RunConditions& conditions, float filterAttenuation);

} // namespace orvcalc::parallel
