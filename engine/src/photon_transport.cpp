/*
 * Runs one photon history through the phantom. Each flight draws a step length from the
 * log-uniform table and the total attenuation coefficient, then moves the photon. The history ends
 * when the photon escapes, gets stuck or is absorbed photoelectrically; otherwise a second draw,
 * compared with cumulative shares, picks a coherent or an incoherent scatter, and rotateDirection
 * turns the direction. Coefficients and incoherent constants come from per-bin tables while the
 * energy is still a bin energy, and from interpolation once an incoherent scatter has changed it.
 * Deposits go to the dose grid directly or through the deposit buffer, under component 1 until the
 * first scatter and 2 after it.
 */
#include "photon_transport.h"

#include "emission_tables.h"
#include "engine_constants.h"
#include "prefetch.h"
#include "stored_float.h"

#include <cmath>

namespace orvcalc {

namespace {

constexpr float hc = IncoherentConstants::hc;

inline float nextUniform(UniformRandom& random) { return uniformFromValue(random.nextValue()); }

inline void score(TransportContext& context, std::int32_t component, float x, float y, float z,
                  double amount)
{
    if (context.deposits) {
        context.deposits->score(context.dose, component, x, y, z, amount);
        return;
    }
    const int offset = depositOffset(component, x, y, z);
    if (offset >= 0) addToCell(context.dose, offset, amount); // outside the grid: dropped
}

// The bin whose energy 0.5 * bin is E exactly, or 0 when E is no bin energy.
inline std::int32_t binAtEnergy(float energy)
{
    // Only a multiple of 0.5 keV gives an integral double: E = 37.5 gives twice = 75 and bin 75,
    // while E = 37.3 gives 74.6, which fails the integer test and returns 0.
    const float twice = energy * 2.0f; // exact
    if (twice >= 1.0f && twice <= static_cast<float>(binCount)) {
        const std::int32_t bin = static_cast<std::int32_t>(twice);
        if (static_cast<float>(bin) == twice) return bin;
    }
    return 0;
}

// The next flight's R1 is the generator's next value: its logarithm is fetched ahead.
inline void fetchNextStep(const TransportTables& t, const UniformRandom& random)
{
    // The peeked value is the one the flight loop's next nextValue call returns as r1, so its
    // logarithm entry is in cache when the step is computed.
    prefetchToRead(t.logUniform[random.peekNextValue()]);
}

} // namespace

TissueCoefficients lookupCoefficients(const TransportTables& tables, float energy)
{
    const std::int32_t bin = binAtEnergy(energy);
    if (bin > 0) return tables.atBin[bin];
    return interpolateTissueCoefficients(tables, energy);
}

CoherentScatter sampleCoherent(const TransportTables& t, UniformRandom& random, float energy)
{
    const double e = energy;
    for (;;) {
        // A uniform scaled to the cumulative maximum picks interval k; the momentum transfer is
        // interpolated linearly within it, and multiplying by hc / E gives h.
        const float r = stored(static_cast<double>(nextUniform(random)) * t.coherentCumulativeMax);
        const std::int32_t k =
            firstIndexAbove(t.coherentCumulative.data(), InteractionData::scatteringRowCount,
                            t.coherentCumulativeSearch, r);
        const float h = stored(
            ((t.momentumTransferStep[k] * (static_cast<double>(r) - t.coherentCumulative[k - 1])) /
                 t.coherentCumulativeStep[k] +
             t.momentumTransfer[k - 1]) *
            hc / e);
        // With c = 1 - 2h^2, an h above 1 would give a cosine below -1, so the whole draw is
        // repeated.
        if (h > 1.0f) continue;
        const double hd = h;
        const float c = stored(1.0 - (hd * hd) * 2.0);
        const double cd = c;
        const float r1 = nextUniform(random);
        // Accepts c with probability (1 + c^2) / 2; a rejection restarts with fresh draws for both
        // r and r1.
        if (!(r1 * 2.0 <= cd * cd + 1.0)) continue;
        CoherentScatter s;
        s.cosAngle = c > 1.0f ? 1.0f : c;
        const double cosAngle = s.cosAngle;
        s.sinAngle = stored(std::sqrt(1.0 - cosAngle * cosAngle));
        return s;
    }
}

void rotateDirection(PhotonState& p, float cosAngle, float sinAngle, float cosAzimuth,
                     float sinAzimuth)
{
    const double cosT = p.cosTheta, sinT = p.sinTheta, cosP = p.cosPhi, sinP = p.sinPhi;
    const double ca = cosAngle, sa = sinAngle;
    float newCosTheta = stored((sinT * cosAzimuth) * sa + cosT * ca);
    if (newCosTheta > 1.0f) newCosTheta = 1.0f;
    if (newCosTheta < -1.0f) newCosTheta = -1.0f;
    const double nct = newCosTheta;
    const float newSinTheta = stored(std::sqrt(1.0 - nct * nct));
    // A direction along the z axis has no azimuth, so it is set to 0 (cos 1, sin 0), which also
    // avoids dividing by the new sine.
    if (newSinTheta == 0.0f) {
        p.sinPhi = 0.0f;
        p.cosPhi = 1.0f;
    } else {
        const double nst = newSinTheta;
        const float sinDelta = stored((static_cast<double>(sinAzimuth) * sa) / nst);
        const float cosDelta = stored((ca - cosT * nct) / (sinT * nst));
        // sinDelta and cosDelta are the change of azimuth; the angle-sum formulas give the sine
        // and cosine of P + delta.
        p.sinPhi = stored(static_cast<double>(cosDelta) * sinP + static_cast<double>(sinDelta) * cosP);
        p.cosPhi = stored(cosP * cosDelta - sinP * sinDelta);
    }
    p.cosTheta = newCosTheta;
    p.sinTheta = newSinTheta;
}

void transportPhoton(PhotonState& p, TransportContext& context)
{
    const TransportTables& t = context.tables;
    UniformRandom& random = context.random;
    const float halfFlat = context.phantomHalfFlatLength;
    const float radius = context.phantomRadius;
    const float halfLength = context.phantomHalfLength;

    // Until the first incoherent scatter the energy is the bin's, whose constants are tabled.
    const std::int32_t bin = binAtEnergy(p.photonEnergy);
    TissueCoefficients mu = lookupCoefficients(t, p.photonEnergy);
    // Non-null only while the energy is the bin energy; the first incoherent scatter clears it.
    const IncoherentConstants* binConstants = bin > 0 ? &t.incoherentAtBin[bin] : nullptr;
    for (;;) {
        if (p.photonEnergy < energyCutOffKeV) return;

        std::int32_t r1;
        float r2;
        // A zero r1 is redrawn together with r2, so each retry consumes two generator values.
        do {
            r1 = random.nextValue();
            r2 = nextUniform(random);
        } while (!(r1 > 0));
        // If this flight ends the history, the peeked value is the next photon's first draw.
        if (context.upcomingPhotonFans)
            prefetchToRead(context.upcomingPhotonFans[random.peekNextValue()]);
        // An exponential free path -ln(u) / mu_total, with the logarithm looked up by the raw
        // value r1.
        const float step = stored(-(t.logUniform[r1] / mu.total));

        const double s = step;
        const float nx = stored((s * p.sinTheta) * p.cosPhi + p.x);
        const float ny = stored((static_cast<double>(p.sinPhi) * p.sinTheta) * s + p.y);
        const float nz = stored(p.cosTheta * s + p.z);

        // Stuck: a flight that leaves any coordinate's stored value unchanged ends the history.
        if (nx == p.x || ny == p.y || nz == p.z) return;

        if (!insidePhantom(nx, ny, nz, halfFlat, radius, halfLength)) return;
        p.x = nx;
        p.y = ny;
        p.z = nz;

        // r2 against the cumulative shares: below the photoelectric share the photon is absorbed
        // and energy times weight is scored; below the photoelectric-plus-coherent share it
        // scatters coherently; otherwise incoherently.
        if (r2 < mu.photoelectricShare) {
            score(context, p.doseComponent, p.x, p.y, p.z,
                  static_cast<double>(p.photonEnergy) * p.photonWeight);
            return;
        }
        if (r2 < mu.photoelectricCoherentShare) {
            const CoherentScatter scatter = sampleCoherent(t, random, p.photonEnergy);
            // The energy is unchanged, and so are the coefficients.
            if (p.photonEnergy < energyCutOffKeV) return;
            // The azimuth is a raw value that indexes the table of azimuth cosines and sines.
            const std::int32_t azimuth = random.nextValue();
            fetchNextStep(t, random);
            rotateDirection(p, scatter.cosAngle, scatter.sinAngle, t.azimuth[azimuth].cos,
                            t.azimuth[azimuth].sin);
        } else {
            const IncoherentScatter scatter =
                binConstants ? sampleIncoherent(t, random, *binConstants)
                             : sampleIncoherent(t, random, incoherentConstants(p.photonEnergy));
            binConstants = nullptr;
            // The energy lost in the scatter is scored at the interaction point before the energy
            // is replaced by the scattered one.
            score(context, p.doseComponent, p.x, p.y, p.z,
                  (static_cast<double>(p.photonEnergy) - scatter.scatteredEnergy) * p.photonWeight);
            p.photonEnergy = scatter.scatteredEnergy;
            if (p.photonEnergy < energyCutOffKeV) return;
            const std::int32_t azimuth = random.nextValue();
            fetchNextStep(t, random);
            rotateDirection(p, scatter.cosAngle, scatter.sinAngle, t.azimuth[azimuth].cos,
                            t.azimuth[azimuth].sin);
            // Only an incoherent scatter changes the energy, so only this branch looks the
            // coefficients up again.
            mu = lookupCoefficients(t, p.photonEnergy);
        }
        p.doseComponent = 2;
    }
}

} // namespace orvcalc
