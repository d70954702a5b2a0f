#pragma once
// The photon histories of the parallel mode: the engine's transport rules (flights in uniform
// soft tissue, photoelectric absorption with local deposit, coherent scattering by the
// cumulative form factor with the (1 + cos^2)/2 rejection, incoherent scattering by Kahn's
// method with the incoherent-function rejection below q = 10, the 5 keV cut-off, the
// primary/scattered rule), evaluated in double precision with continuous uniform numbers.
// What a history scores is chosen by the scoring type, once per run, so the loop holds no
// switch: CollisionScoring adds each deposit where it is made.

#include "../engine_constants.h"
#include "batch_tally.h"
#include "history_random.h"
#include "parallel_tables.h"
#include "racetrack.h"

#include <cmath>

namespace orvcalc::parallel {

struct ParallelPhoton {
    double x = 0, y = 0, z = 0;    // cm
    double ux = 0, uy = 0, uz = 1; // unit direction
    double energy = 0;             // keV
    double weight = 1;             // bowtie transmission relative to the central ray
    int component = 1;             // 1 until the first scatter, then 2
};

struct Phantom {
    double halfFlatLength = 0; // A
    double radius = 0;         // B
    double halfLength = 20.0;  // along y

    // The path length from a photon inside to where its flight would leave the phantom.
    double exitDistance(const ParallelPhoton& p) const
    {
        double s = Racetrack{halfFlatLength, radius}.exit(p.x, p.z, p.ux, p.uz);
        if (p.uy != 0.0) s = std::fmin(s, ((p.uy > 0 ? halfLength : -halfLength) - p.y) / p.uy);
        return std::fmax(s, 0.0);
    }

    // Points on the surface are inside; the tests in the order of the rules.
    bool contains(double x, double y, double z) const
    {
        if (std::fabs(y) > halfLength) return false;
        if (std::fabs(z) > radius) return false;
        const double ax = std::fabs(x);
        if (ax <= halfFlatLength) return true;
        const double fromEnd = ax - halfFlatLength;
        return fromEnd * fromEnd + z * z <= radius * radius;
    }
};

class CollisionScoring {
public:
    explicit CollisionScoring(BatchTally& tally) : tally_(tally) {}
    void deposit(const ParallelPhoton& p, double amount)
    {
        const int offset = cellOffset(p.component, p.x, p.y, p.z);
        if (offset >= 0) tally_.add(offset, amount);
    }
    static constexpr bool scoresFlights = false;
    void flight(const ParallelPhoton&, double, const TissueRow&) {}

private:
    BatchTally& tally_;
};

namespace detail {

constexpr double hc = 12.4;                  // keV * angstrom
constexpr double electronRestEnergy = 511.0; // keV

// Cosine of the coherent scattering angle: the cumulative form factor inverted at a uniform
// fraction of its total, then the (1 + cos^2)/2 rejection.
inline double sampleCoherentCosine(const ParallelTables& tables, HistoryRandom& random, double energy)
{
    const TransportTables& t = tables.scattering;
    const double hcOverEnergy = hc / energy;
    for (;;) {
        const double r = random.uniform() * t.coherentCumulativeMax;
        const std::int32_t k = firstIndexAbove(t.coherentCumulative.data(),
                                               InteractionData::scatteringRowCount,
                                               t.coherentCumulativeSearch, static_cast<float>(r));
        const double x = tables.momentumTransferPerCumulative[k] * (r - t.coherentCumulative[k - 1]) +
                         t.momentumTransfer[k - 1];
        const double h = x * hcOverEnergy; // sin(theta / 2)
        if (h > 1.0) continue;
        const double c = 1.0 - 2.0 * h * h;
        if (random.uniform() * 2.0 <= c * c + 1.0) return c;
    }
}

// Kahn's method for Klein-Nishina with the incoherent-function rejection below q = 10. Returns
// the cosine and sets the scattered energy. One division per candidate at most.
inline double sampleIncoherentCosine(const TransportTables& t, HistoryRandom& random,
                                     double energy, double& scatteredEnergy)
{
    const double a = electronRestEnergy / energy;
    const double twoOverA = 2.0 / a;
    const double aPlusTwo = a + 2.0;
    const double inverseAPlusTwo = 1.0 / aPlusTwo;
    const double b = aPlusTwo / (a * 9.0 + 2.0);
    const double energyOverHc = energy / hc;
    for (;;) {
        const double r1 = random.uniform(), r2 = random.uniform(), r3 = random.uniform();
        double rho, inverseRho; // E / E' and its inverse
        if (r1 <= b) {
            rho = twoOverA * r2 + 1.0;
            inverseRho = 1.0 / rho;
            if (!((inverseRho - inverseRho * inverseRho) * 4.0 > r3)) continue;
        } else {
            const double denominator = (1.0 - r2) * 2.0 + a;
            rho = aPlusTwo / denominator;
            inverseRho = denominator * inverseAPlusTwo;
            const double base = (a - rho * a) + 1.0;
            if (!((base * base + inverseRho) * 0.5 > r3)) continue;
        }
        const double oneMinusCosine = (rho - 1.0) * a;
        const double q = std::sqrt(oneMinusCosine * 0.5) * energyOverHc; // sin(theta/2) / lambda
        if (q < incoherentTestLimit) {
            const std::int32_t k = firstIndexAbove(t.momentumTransfer.data(),
                                                   InteractionData::scatteringRowCount,
                                                   t.momentumTransferSearch, static_cast<float>(q));
            const double s = t.incoherentFunctionSlope[k] * (q - t.momentumTransfer[k - 1]) +
                             t.incoherentFunction[k - 1];
            if (!(s >= random.uniform() * t.incoherentFunctionMax)) continue;
        }
        scatteredEnergy = energy * inverseRho;
        return 1.0 - oneMinusCosine;
    }
}

// Turns the unit direction by the polar angle of cosine c and a uniform azimuth. The azimuth's
// cosine and sine come from a point drawn uniformly in the unit disc (no trigonometry).
inline void rotate(ParallelPhoton& p, double c, HistoryRandom& random)
{
    double u, v, r2;
    do {
        u = 2.0 * random.uniform() - 1.0;
        v = 2.0 * random.uniform() - 1.0;
        r2 = u * u + v * v;
    } while (r2 > 1.0);
    const double inverseR2 = 1.0 / r2;
    const double cp = (u * u - v * v) * inverseR2, sp = 2.0 * u * v * inverseR2; // twice the angle
    const double sine2 = 1.0 - c * c;
    const double s = std::sqrt(sine2 > 0.0 ? sine2 : 0.0);
    const double ux = p.ux, uy = p.uy, uz = p.uz;
    const double t = 1.0 - uz * uz;
    if (t < 1e-12) {
        p.ux = s * cp;
        p.uy = s * sp;
        p.uz = uz > 0 ? c : -c;
        return;
    }
    const double root = std::sqrt(t);
    const double sOverRoot = s / root;
    p.ux = ux * c + sOverRoot * (ux * uz * cp - uy * sp);
    p.uy = uy * c + sOverRoot * (uy * uz * cp + ux * sp);
    p.uz = uz * c - s * cp * root;
}

} // namespace detail

// Runs one history to its end. The rules end a history whose flight leaves a coordinate's
// stored float unchanged; in double precision with continuous directions no flight does, so
// that test is left out.
template <class Scoring>
void runHistory(ParallelPhoton& p, HistoryRandom& random, const ParallelTables& tables,
                const Phantom& phantom, Scoring& scoring)
{
    const TransportTables& t = tables.scattering;
    for (;;) {
        if (p.energy < energyCutOffKeV) return;
        const TissueRow mu = tables.at(p.energy);
        const double step = -std::log(random.uniform()) / mu.total;
        const double nx = p.x + step * p.ux, ny = p.y + step * p.uy, nz = p.z + step * p.uz;
        if (!phantom.contains(nx, ny, nz)) {
            if constexpr (Scoring::scoresFlights) scoring.escape(p, mu, phantom);
            return;
        }
        if constexpr (Scoring::scoresFlights) scoring.flight(p, step, mu);
        p.x = nx;
        p.y = ny;
        p.z = nz;

        const double choice = random.uniform();
        if (choice < mu.photoelectricShare) {
            scoring.deposit(p, p.energy * p.weight);
            return;
        }
        double cosine;
        if (choice < mu.photoelectricCoherentShare) {
            cosine = detail::sampleCoherentCosine(tables, random, p.energy);
        } else {
            double scattered;
            cosine = detail::sampleIncoherentCosine(t, random, p.energy, scattered);
            scoring.deposit(p, (p.energy - scattered) * p.weight);
            p.energy = scattered;
            if (p.energy < energyCutOffKeV) return;
        }
        detail::rotate(p, cosine, random);
        p.component = 2;
    }
}

} // namespace orvcalc::parallel
