#pragma once
// One photon's history in the phantom: flights, photoelectric absorption, coherent and
// incoherent scattering, until it is absorbed, escapes, gets stuck or falls below 5 keV.

#include "deposit_buffer.h"
#include "dose_grid.h"
#include "incoherent_sampling.h"
#include "photon_state.h"
#include "transport_tables.h"
#include "uniform_random.h"

#include <cmath>

namespace orvcalc {

struct FanEntry;

// What a history reads and writes besides its own state.
struct TransportContext {
    const TransportTables& tables;
    UniformRandom& random;
    DoseGrid& dose;
    float phantomHalfFlatLength; // A
    float phantomRadius;         // B
    float phantomHalfLength;     // along y
    // When set, deposits are held here and reach `dose` when it is flushed (same sums);
    // otherwise each is added at once.
    DepositBuffer* deposits = nullptr;
    // When set, the fan entries of the next photon's first draw: most histories end at their
    // first flight, and the entry the next photon will read is fetched during it.
    const FanEntry* upcomingPhotonFans = nullptr;
};

// The escape test of a flight's end point, in its order: the end faces, the flat faces, the
// straight part, then the rounded ends. Points on the surface are inside.
inline bool insidePhantom(float x, float y, float z, float halfFlatLength, float radius,
                          float halfLength)
{
    if (std::fabs(y) > halfLength) return false;
    if (std::fabs(z) > radius) return false;
    const double ax = std::fabs(static_cast<double>(x));
    if (ax <= halfFlatLength) return true;
    const double fromEnd = ax - halfFlatLength;
    const double zd = z;
    return std::sqrt(fromEnd * fromEnd + zd * zd) <= radius;
}

// Runs the history of `photon` to its end, scoring its deposits into context.dose.
void transportPhoton(PhotonState& photon, TransportContext& context);

// The tissue coefficients at E: from the per-bin table at a bin energy, else interpolated.
TissueCoefficients lookupCoefficients(const TransportTables& tables, float energy);

struct CoherentScatter {
    float cosAngle = 1;
    float sinAngle = 0;
};

// Inversion of the cumulative coherent distribution with a (1 + cos^2)/2 rejection.
CoherentScatter sampleCoherent(const TransportTables& tables, UniformRandom& random, float energy);

// Turns the stored direction by the scattering angle (cos, sin) and the azimuth given by its
// stored cosine and sine.
void rotateDirection(PhotonState& photon, float cosAngle, float sinAngle, float cosAzimuth,
                     float sinAzimuth);

} // namespace orvcalc
