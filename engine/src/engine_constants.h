#pragma once
// The fixed numbers of the engine's rules, each named once.

#include <cstdint>

namespace orvcalc {

// The engine's pi: 3.141592 held as a float (3.141592025756836). It is deliberately not the
// float nearest to pi (3.1415927): the rules convert the tube angles, the scattering azimuth
// and the angles of incoherent scattering with exactly this value, and the result files
// depend on it bit for bit.
inline constexpr float enginePi = 3.141592f;

// The energy bins of the spectrum, the air energy-transfer and the filter attenuation: bin i
// (1 to 300) is the photon energy 0.5 * i keV.
inline constexpr int binCount = 300;
inline constexpr double binWidthKeV = 0.5;
// The photon energy of bin i, 0.5 * i keV as stored.
inline float binEnergy(std::int32_t bin) { return static_cast<float>(bin * binWidthKeV); }
// Bins 1 to 9 (up to 4.5 keV) are never emitted: they lie below the energy cut-off.
inline constexpr std::int32_t firstEmittedBin = 10;
// The highest photon energy a run can have: bin 300.
inline constexpr double highestPhotonEnergyKeV = binCount * binWidthKeV;

// The scan: nine tube positions 5, 15, ... 85 degrees, which the mirror symmetries of the dose
// grid fold into 36 positions 10 degrees apart. Each bin's share of the histories is split
// evenly between them.
inline constexpr std::int32_t stageCount = 9;
inline constexpr double stageAngleStepDegrees = 10.0;
inline constexpr double firstStageAngleDegrees = 5.0;

// The phantom's half length along the body axis, in cm (a constant, not an input).
inline constexpr float phantomHalfLength = 20.0f;

// The transport follows photons down to this energy, in keV.
inline constexpr float energyCutOffKeV = 5.0f;

} // namespace orvcalc
