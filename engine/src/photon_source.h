#pragma once
// The scan geometry and the photon source: the nine tube positions, each photon's direction in
// the fan and half-cone, where its ray enters the phantom, and its bowtie weight.

#include "photon_state.h"

#include <cstdint>

namespace orvcalc {

struct RunConditions;

// One tube position: the angle (degrees as stored first, then radians) and the focal spot.
struct ScanStage {
    float tubeAngleDegrees = 0;
    float tubeAngle = 0; // radians, from -z towards +x
    float sourceX = 0;
    float sourceZ = 0;
};

ScanStage makeStage(std::int32_t stageIndex, float sourceAxisDistance);

// The phantom's cross-section as the entry search uses it.
struct PhantomSection {
    float halfFlatLength = 0; // A
    float radius = 0;         // B
    float flatLength = 0;     // a = 2A, as read
};

// Where the axial ray from (sourceX, sourceZ) with angle alpha and slope t = tan(alpha) first
// meets the phantom. Returns false when it misses (also for a slope of exactly 0).
bool findEntryPoint(float sourceX, float sourceZ, float alpha, float slope,
                    const PhantomSection& phantom, float& entryX, float& entryZ);

// The filtration path at lateral offset d (at the rotation-centre distance), interpolated in
// the profile; beyond the last point the last point's thickness.
float bowtiePath(const RunConditions& conditions, float lateralOffset);

// Everything about a photon that depends only on its stage and its first draw R1 (the fan
// angle): whether and where the ray enters, and its bowtie path.
struct FanRay {
    bool entersPhantom = false;
    float entryX = 0, entryZ = 0;
    float deltaX = 0, deltaZ = 0;  // entry point minus source
    double alongCentralRay = 0;    // the entry's distance from the source along the central ray
    float lateralOffset = 0;       // d = |tan(fan) * D|
    float excessPath = 0;          // filtration path beyond the central ray's
};
FanRay traceFanRay(const ScanStage& stage, float r1, const RunConditions& conditions);

// The entry point's distance from the source along the central ray (the projection of its
// offset from the source onto the direction towards the rotation centre), in double.
inline double alongCentralRay(float entryX, float entryZ, double sourceX, double sourceZ,
                              double sourceAxisDistance)
{
    return ((entryX - sourceX) * (-sourceX) + (entryZ - sourceZ) * (-sourceZ)) / sourceAxisDistance;
}

// What depends only on the second draw R2 (the cone angle).
struct ConeRay {
    double tanCone = 0;
    float bodyAxisOffset = 0; // e = tan(cone) * D
};
ConeRay traceConeRay(float r2, const RunConditions& conditions);

// The bowtie transmission exp(-(excess * mu_f)).
float bowtieWeight(float excessPath, float filterAttenuation);

// The photon at the entry point of `fan`, offset along the body axis by `cone`.
void startPhoton(const FanRay& fan, const ConeRay& cone, float energy, float weight,
                 PhotonState& photon);

// Photons one stage emits in a bin: trunc(F(bin) * H / 9), at least 0. The history count's
// limit keeps it within a 32-bit count; beyond it the count would be capped.
std::int32_t photonsPerBin(float fluence, float historyCount);

// The air-kerma reference window at the rotation centre: a photon whose ray passes it with
// d <= 0.5 cm and e <= 0.5 cm adds to the reference.
inline constexpr double referenceWindowHalfWidth = 0.5; // cm, in x and in y
inline bool inReferenceWindow(const FanRay& fan, const ConeRay& cone)
{
    return fan.lateralOffset <= referenceWindowHalfWidth &&
           cone.bodyAxisOffset <= referenceWindowHalfWidth;
}

} // namespace orvcalc
