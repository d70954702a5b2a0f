#include "incoherent_sampling.h"

#include "engine_constants.h"
#include "stored_float.h"

#include <cmath>

namespace orvcalc {

namespace {

constexpr float hc = IncoherentConstants::hc;

inline float nextUniform(UniformRandom& random) { return uniformFromValue(random.nextValue()); }

// The stored scattering angle for the cosine c, in [0, pi].
inline float scatteringAngle(float c)
{
    if (c == 0.0f) return stored(enginePi * 0.5);
    if (c > 1.0f) c = 1.0f;
    const double cd = c;
    float theta = stored(std::atan(std::sqrt(1.0 - cd * cd) / cd));
    if (theta < 0.0f) theta = stored(static_cast<double>(enginePi) + theta);
    return theta;
}

} // namespace

float incoherentCosine(float g, const IncoherentConstants& k)
{
    // g / a as a product with 1 / a (within 4e-16 of it, relatively); the margin covers that
    // through the cosine's three further roundings.
    const double gOverA = static_cast<double>(g) * k.inverseA;
    float c;
    if (!storedWithin(1.0 - (gOverA - 1.0) * k.restOverEnergy,
                      ((std::fabs(gOverA) + 1.0) * k.restOverEnergy + 1.0) * 1e-14, c))
        c = stored(1.0 - (static_cast<double>(g) / k.a - 1.0) * k.restOverEnergy);
    return c;
}

IncoherentTest incoherentTestFromCosine(const TransportTables& t, UniformRandom& random, float c,
                                        double energyOverHc)
{
    constexpr double margin = cosineTestMargin;
    if (c == 0.0f) return {Verdict::undecided};
    const double cd = c > 1.0f ? 1.0 : static_cast<double>(c);
    const double q = std::sqrt((1.0 - cd) * 0.5) * energyOverHc; // the margin covers its rounding
    if (q - margin >= incoherentTestLimit) return {Verdict::accepted}; // no test, no draw
    if (!(q + margin < incoherentTestLimit)) return {Verdict::undecided};
    // The interval of the grid holding q + margin must also hold q - margin: no grid point
    // lies between them (the search is monotonic, so q itself lies in the same interval).
    const float low = stored(q - margin), high = stored(q + margin);
    const std::int32_t k = firstIndexAbove(t.momentumTransfer.data(),
                                           InteractionData::scatteringRowCount,
                                           t.momentumTransferSearch, high);
    if (k > 2 && !(t.momentumTransfer[k - 1] <= low)) return {Verdict::undecided};
    const double slope = t.incoherentFunctionSlope[k];
    const double value = slope * (q - t.momentumTransfer[k - 1]) + t.incoherentFunction[k - 1];
    const double spread = std::fabs(slope) * margin + std::fabs(value) * 1e-6 + 1e-30;
    const float r = nextUniform(random);
    const double rd = r;
    // Compared as r * max: the 1e-12 margins cover the difference from dividing by max.
    const double threshold = rd * t.incoherentFunctionMax;
    if (value - spread > threshold * (1.0 + 1e-12) + 1e-300) return {Verdict::accepted};
    if (value + spread < threshold * (1.0 - 1e-12)) return {Verdict::rejected};
    return {Verdict::undecidedAfterDraw, r};
}

bool incoherentCandidateAccepted(const TransportTables& t, UniformRandom& random, float c,
                                 const IncoherentConstants& k, float& theta)
{
    const IncoherentTest test = incoherentTestFromCosine(t, random, c, k.energyOverHc);
    if (test.verdict == Verdict::rejected) return false;
    theta = scatteringAngle(c);
    if (test.verdict == Verdict::accepted) return true;

    // Undecided from the cosine alone: the test itself, on q from the stored angle.
    const float q = stored((std::sin(static_cast<double>(theta) * 0.5) * k.energy) / hc);
    if (!(q < incoherentTestLimit)) return true;
    const std::int32_t row = firstIndexAbove(t.momentumTransfer.data(),
                                             InteractionData::scatteringRowCount,
                                             t.momentumTransferSearch, q);
    const float incoherentValue = stored(
        t.incoherentFunctionSlope[row] * (static_cast<double>(q) - t.momentumTransfer[row - 1]) +
        t.incoherentFunction[row - 1]);
    const float r = test.verdict == Verdict::undecidedAfterDraw ? test.draw : nextUniform(random);
    return static_cast<double>(incoherentValue) / t.incoherentFunctionMax >= r;
}

IncoherentScatter sampleIncoherent(const TransportTables& t, UniformRandom& random,
                                   const IncoherentConstants& k)
{
    const double e = k.energy;
    const double ad = k.a;
    const float b = k.b;
    float theta;
    for (;;) {
        const float r1 = nextUniform(random);
        const float r2 = nextUniform(random);
        const float r3 = nextUniform(random);
        float rho;
        bool accepted;
        if (r1 <= b) {
            rho = stored(k.twoOverA * r2 + 1.0);
            const double rhod = rho;
            accepted = ((1.0 / rhod) - 1.0 / (rhod * rhod)) * 4.0 > r3;
        } else {
            rho = stored((ad + 2.0) / ((1.0 - r2) * 2.0 + ad));
            const double rhod = rho;
            const double base = (ad - rhod * ad) + 1.0;
            accepted = (base * base + 1.0 / rhod) * 0.5 > r3;
        }
        if (!accepted) continue;

        const float g = stored(static_cast<double>(rho) * ad);
        if (incoherentCandidateAccepted(t, random, incoherentCosine(g, k), k, theta)) break;
    }
    const double thetad = theta;
    IncoherentScatter s;
    s.scatteredEnergy = stored(e / ((1.0 - std::cos(thetad)) * k.energyOverRest + 1.0));
    s.cosAngle = stored(std::cos(thetad));
    s.sinAngle = stored(std::sin(thetad));
    return s;
}

} // namespace orvcalc
