// The engine's shortcuts change no bit of a result because each carries a safeguard that falls
// back to the rules' own evaluation where the shortcut could come out differently. These tests
// drive each shortcut right beside the boundaries its safeguard watches: every float value of
// the input where that is cheap, otherwise candidates dense around each boundary, with the
// draws nearest to each acceptance threshold forced. Removing or narrowing a safeguard makes
// them fail.

#include "fixtures/simulation/forced_draws.h"
#include "fixtures/simulation/rules_in_plain.h"
#include "fixtures/simulation/synthetic_tables.h"
#include "incoherent_sampling.h"
#include "interaction_data.h"
#include "transport_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace orvcalc;

namespace {

std::unique_ptr<InteractionData> committedTables()
{
    auto data = std::make_unique<InteractionData>();
    loadSoftTissueTable(*data, std::string(ORVELL_SOURCE_DIR) + "/data/ICRUSoft.dat");
    return data;
}

// Soft-tissue-like scattering function with a sharp kink at every other grid point: the
// function's slope drops from steep to flat there, so the interval a momentum transfer falls
// in decides the value much more than in smooth tables.
InteractionData kinkedTables()
{
    InteractionData d = syntheticInteractionData();
    float s = 0;
    for (int k = 1; k <= InteractionData::scatteringRowCount; ++k) {
        const float x = d.momentumTransferGrid[k];
        if (k > 1) s += (k % 2 == 0 ? 40.0f : 0.01f) * (x - d.momentumTransferGrid[k - 1]);
        d.incoherentFunction[k] = s;
    }
    d.incoherentFunctionMax = d.incoherentFunction[InteractionData::scatteringRowCount];
    return d;
}

TEST(ExactnessSafeguards, TheCandidatesCosineIsTheQuotientsForEveryFloatCandidate)
{
    // Every candidate g = rho * a lies in [a, a + 2]; all floats there, at bin energies across
    // the range and at energies of scattered photons. The reciprocal 1/a is also put off within
    // the margin the safeguard allows for, as a less careful division might leave it.
    for (double error : {0.0, 8e-15, -8e-15}) {
        for (float energy : {5.0f, 17.5f, 33.0f, 60.0f, 97.5f, 150.0f, 41.37f, 118.2093f}) {
            IncoherentConstants k = incoherentConstants(energy);
            k.inverseA *= 1.0 + error;
            long differing = 0, checked = 0;
            for (float g = k.a; g <= k.a + 2.0f; g = std::nextafter(g, 1e9f), ++checked)
                differing += incoherentCosine(g, k) != plain::candidateCosine(g, k.a, energy);
            EXPECT_EQ(differing, 0) << energy << " keV, " << checked << " candidates, off by " << error;
        }
    }
}

// The number of draws `accept` makes, and its verdict, with `value` forced as the next draw.
struct Decision {
    bool accepted;
    int draws;
    float theta;
};
template <typename Accept>
Decision decide(std::int32_t value, Accept accept)
{
    UniformRandom random; // an all-zero table: the forced value, then zeros
    forceNextValues(random, {value});
    const UniformRandom start = random;
    float theta = 0;
    const bool accepted = accept(random, theta);
    int draws = 0;
    for (UniformRandom probe = start; !sameState(probe, random) && draws < 3; ++draws) probe.nextValue();
    return {accepted, draws, accepted ? theta : 0.0f};
}

TEST(ExactnessSafeguards, TheIncoherentTestFromTheCosineDecidesAsTheTestOnTheStoredAngle)
{
    auto committed = committedTables();
    const InteractionData kinked = kinkedTables();
    for (const InteractionData* d : std::vector<const InteractionData*>{committed.get(), &kinked}) {
        auto tables = std::make_unique<TransportTables>();
        buildTransportTables(*d, *tables);
        std::vector<float> energies{23.7f, 71.19f, 124.5f, 137.03f};
        for (int bin = 10; bin <= 300; bin += 10) energies.push_back(0.5f * bin);
        long cases = 0, mismatches = 0;
        for (float energy : energies) {
            const IncoherentConstants k = incoherentConstants(energy);
            const double hcOverE = plain::rulesHc / energy;
            // The grid points the momentum transfer can reach, and the limit of the test.
            std::vector<double> boundaries{10.0};
            for (int row = 2; row <= InteractionData::scatteringRowCount; ++row)
                boundaries.push_back(d->momentumTransferGrid[row]);
            for (double boundary : boundaries) {
                if (boundary * hcOverE >= 1.0) continue;
                // Cosines whose momentum transfer lies within 3e-5 of the boundary, densely.
                const auto cosineAt = [&](double q) { return 1.0 - 2.0 * (q * hcOverE) * (q * hcOverE); };
                const double high = cosineAt(boundary - 3e-5), low = cosineAt(boundary + 3e-5);
                for (int i = 0; i <= 60; ++i) {
                    const float c = static_cast<float>(low + (high - low) * i / 60.0);
                    const auto literal = [&](UniformRandom& random, float& theta) {
                        return plain::incoherentCandidateAccepted(*d, random, c, energy, theta);
                    };
                    const auto engine = [&](UniformRandom& random, float& theta) {
                        return incoherentCandidateAccepted(*tables, random, c, k, theta);
                    };
                    // The largest draw the literal test accepts (acceptance falls as the draw
                    // grows), and the draws on either side of it.
                    std::int32_t lo = 0, hi = UniformRandom::modulus - 1;
                    while (lo < hi) {
                        const std::int32_t mid = (lo + hi + 1) / 2;
                        if (decide(mid, literal).accepted) lo = mid;
                        else hi = mid - 1;
                    }
                    for (std::int32_t v = lo - 1; v <= lo + 2; ++v) {
                        if (v < 0 || v >= UniformRandom::modulus) continue;
                        const Decision want = decide(v, literal), got = decide(v, engine);
                        ++cases;
                        if (got.accepted != want.accepted || got.draws != want.draws ||
                            got.theta != want.theta) {
                            if (++mismatches <= 5)
                                ADD_FAILURE() << energy << " keV, cosine " << c << ", draw " << v
                                              << ": accepted " << got.accepted << " with "
                                              << got.draws << " draws, the test on the angle "
                                              << want.accepted << " with " << want.draws;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << cases << " cases";
        EXPECT_GT(cases, 100000);
    }
}

} // namespace
