#pragma once
// Incoherent scattering: Kahn's method for the Klein-Nishina distribution with a rejection by
// the incoherent scattering function below a momentum transfer of 10 per angstrom, in the
// rules' order of evaluation and draws. Two shortcuts make it faster without changing a bit;
// each carries a safeguard that falls back to the rules' own evaluation where the shortcut
// could round differently, and both are exposed here so that tests can hold them to it.

#include "transport_tables.h"
#include "uniform_random.h"

#include <cstdint>

namespace orvcalc {

struct IncoherentScatter {
    float cosAngle = 1;
    float sinAngle = 0;
    float scatteredEnergy = 0; // keV
};

// Samples a scatter at the energy whose constants are given (tabled at the bin energies).
IncoherentScatter sampleIncoherent(const TransportTables& tables, UniformRandom& random,
                                   const IncoherentConstants& constants);

// The stored cosine c = 1 - (g/a - 1) * (511/E) of an accepted candidate g = rho * a. The
// quotient g/a is formed as a product with 1/a; where that could round c differently, the
// quotient itself is used.
float incoherentCosine(float g, const IncoherentConstants& constants);

// Whether the candidate of stored cosine c passes the incoherent-function test, with its draw
// made exactly when the test makes one (q below 10), as the sampling decides it: from the
// cosine where that is certain, otherwise by the test on the stored angle. Sets the stored
// angle theta of an accepted candidate.
bool incoherentCandidateAccepted(const TransportTables& tables, UniformRandom& random, float cosine,
                                 const IncoherentConstants& constants, float& theta);

// The verdict of the incoherent-function test of a candidate, decided from its cosine alone
// where that is certain to match the test on the stored angle.
enum class Verdict { accepted, rejected, undecided, undecidedAfterDraw };
struct IncoherentTest {
    Verdict verdict;
    float draw = 0; // the test's draw, already made when undecidedAfterDraw
};
// The test uses q = sin(theta/2) E / hc from the stored angle theta = atan(...); from the
// cosine, sin(theta/2) = sqrt((1 - c)/2) gives q to within the effect of storing theta and of
// the engine's pi (below 7e-6 for E up to 150 keV). Where q, its grid interval and the
// acceptance come out the same across `cosineTestMargin` around that value, the verdict is the
// test's on the stored angle, and the trigonometry is skipped; otherwise the verdict is undecided. The draw
// is made exactly when the test makes it (q below 10).
inline constexpr double cosineTestMargin = 2e-5;
IncoherentTest incoherentTestFromCosine(const TransportTables& tables, UniformRandom& random,
                                        float cosine, double energyOverHc);

} // namespace orvcalc
