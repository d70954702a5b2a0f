/*
 * Checks the transport functions on synthetic tables: the coefficient lookup against a plain
 * log-log reference, the phantom escape test, how zero draws and stuck photons are handled, the
 * energy cut-off, scoring by dose component, the coherent and incoherent samplers, and direction
 * rotation. Most tests force the generator's next values and then compare its state with a copy
 * advanced by a known count, so they fix how many draws each step consumes as well as what it
 * returns. Two tests require bit equality with a plain evaluation order, on the synthetic tables
 * and on the committed soft-tissue table.
 */
#include "fixtures/simulation/forced_draws.h"
#include "fixtures/simulation/synthetic_tables.h"
#include "fixtures/simulation/rules_in_plain.h"
#include "photon_transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <numeric>

using namespace orvcalc;

namespace {

// Each test gets its own tables, dose grid and freshly seeded generator; contexts made from it
// share these, so deposits from several histories add up in one grid.
class PhotonTransport : public ::testing::Test {
protected:
    InteractionData data = syntheticInteractionData();
    std::unique_ptr<TransportTables> tables = std::make_unique<TransportTables>();
    std::unique_ptr<DoseGrid> dose = std::make_unique<DoseGrid>();
    UniformRandom random;

    // The tables are built before seeding; the incoherent bit test rebuilds them in place for each
    // table set.
    void SetUp() override
    {
        buildTransportTables(data, *tables);
        random.seed();
    }
    // Half flat length 10, radius 10 and half length 20 cm, the same shape the escape test checks.
    TransportContext context() { return {*tables, random, *dose, 10.0f, 10.0f, 20.0f}; }

    // A photon inside the phantom, moving along a direction with no zero component.
    static PhotonState photonAt(float energy, float x = 0.3f, float y = 0.3f, float z = 0.3f)
    {
        // The direction cosines are 0.64, 0.48 and 0.6, none of them zero, and the weight of 0.5
        // makes a full deposit half the energy: 30 keV scores 15.
        PhotonState p;
        p.x = x;
        p.y = y;
        p.z = z;
        p.cosTheta = 0.6f;
        p.sinTheta = 0.8f;
        p.cosPhi = 0.8f;
        p.sinPhi = 0.6f;
        p.photonEnergy = energy;
        p.photonWeight = 0.5f;
        return p;
    }
    // Cells of 0.1 cm in x and z and 0.5 cm in y on absolute coordinates, as the photoelectric
    // test indexes them, put these ranges at |x| up to 20, |y| up to 20 and |z| up to 10 cm: the
    // whole test phantom.
    double total(int component) const
    {
        double sum = 0;
        for (int iy = 1; iy <= 40; ++iy)
            for (int iz = 1; iz <= 100; ++iz)
                for (int ix = 1; ix <= 200; ++ix) sum += dose->at(component, ix, iy, iz);
        return sum;
    }
};

// Every value below the modulus is checked, so the tabulated product must equal the generator's
// own division exactly, not merely approximately.
TEST(TransportTables, UniformNumbersByProductEqualTheGeneratorsQuotients)
{
    for (std::int32_t v = 0; v < UniformRandom::modulus; ++v) {
        UniformRandom random;
        random.indexShort = 24;
        random.indexLong = 55;
        forceNextValues(random, {v});
        ASSERT_EQ(uniformFromValue(v), random.nextUniform()) << v;
    }
}

// The shares are cumulative thresholds: photoelectric alone, then photoelectric plus coherent; the
// coherent test picks a draw between the two.
TEST_F(PhotonTransport, CoefficientsAreTheLogLogInterpolationOfTheTable)
{
    for (float e : {5.0f, 12.5f, 30.0f, 47.25f, 60.0f, 149.5f}) {
        const TissueCoefficients c = lookupCoefficients(*tables, e);
        const plain::Coefficients reference = plain::tissueCoefficients(data, e);
        EXPECT_NEAR(c.coherent, reference.coherent, 2e-6 * c.coherent) << e;
        EXPECT_NEAR(c.incoherent, reference.incoherent, 2e-6 * c.incoherent) << e;
        EXPECT_NEAR(c.photoelectric, reference.photoelectric, 2e-6 * c.photoelectric) << e;
        EXPECT_FLOAT_EQ(c.total, c.coherent + c.incoherent + c.photoelectric);
        EXPECT_FLOAT_EQ(c.photoelectricShare, c.photoelectric / c.total);
        EXPECT_FLOAT_EQ(c.photoelectricCoherentShare, (c.coherent + c.photoelectric) / c.total);
        // The per-bin table and the interpolation give the same stored values.
        const TissueCoefficients direct = interpolateTissueCoefficients(*tables, e);
        EXPECT_EQ(direct.total, c.total);
        EXPECT_EQ(direct.photoelectricShare, c.photoelectricShare);
    }
}

// Surface points count as inside, and the next float past them does not; (16, 0, 8) lies exactly
// on the rounded end's circle, while (19, 5, 5) gives 81 + 25 > 100 and is outside.
TEST_F(PhotonTransport, EscapeTestCountsTheSurfaceAsInside)
{
    struct Case {
        float x, y, z;
        bool inside;
    } cases[] = {
        {0, 20.0f, 0, true},       {0, std::nextafter(20.0f, 21.0f), 0, false},
        {0, -20.0f, 0, true},      {0, 0, 10.0f, true},
        {0, 0, -10.000001f, false}, {10.0f, 0, 9.99f, true},
        {20.0f, 0, 0, true},       {std::nextafter(20.0f, 21.0f), 0, 0, false},
        {16.0f, 0, 8.0f, true},    {16.0f, 0, 8.01f, false}, // (16 - 10)^2 + 8^2 = 10^2
        {-16.0f, 0, -8.0f, true},  {19.0f, 5.0f, 5.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insidePhantom(c.x, c.y, c.z, 10.0f, 10.0f, 20.0f), c.inside)
            << c.x << " " << c.y << " " << c.z;
}

// The copy skips the forced 0 and its partner 9000; matching generators and grids after twenty
// histories show the pair costs exactly two draws and changes nothing else.
TEST_F(PhotonTransport, ZeroFirstDrawOfAFlightIsDrawnAgainWithItsPartner)
{
    // Twenty histories from a generator whose first value is 0 must equal the same histories
    // from the generator two steps on: the 0 and its partner are drawn again.
    forceNextValues(random, {0, 9000});
    UniformRandom skipped = advanced(random, 2);
    auto other = std::make_unique<DoseGrid>();
    TransportContext withZero = context();
    TransportContext withoutZero{*tables, skipped, *other, 10.0f, 10.0f, 20.0f};
    for (int i = 0; i < 20; ++i) {
        PhotonState a = photonAt(40.0f), b = photonAt(40.0f);
        transportPhoton(a, withZero);
        transportPhoton(b, withoutZero);
    }
    EXPECT_TRUE(sameState(random, skipped));
    EXPECT_TRUE(dose->cells == other->cells);
    EXPECT_GT(total(1) + total(2), 0.0);
}

// The photon stops after two draws without any deposit.
TEST_F(PhotonTransport, ZeroAzimuthComponentEndsAtTheFirstFlightByTheStuckTest)
{
    PhotonState p = photonAt(40.0f);
    p.cosPhi = 1.0f;
    p.sinPhi = 0.0f; // moves in the plane y = 0.3: y never changes
    UniformRandom expected = advanced(random, 2);
    TransportContext c = context();
    transportPhoton(p, c);
    EXPECT_TRUE(sameState(random, expected));
    EXPECT_EQ(total(1) + total(2), 0.0);
}

// The cut-off is strictly below 5 keV: 4.9 ends without a draw, while 5.0 draws.
TEST_F(PhotonTransport, EnergyCutOffAtFiveKeV)
{
    TransportContext c = context();
    PhotonState below = photonAt(4.9f);
    UniformRandom before = random;
    transportPhoton(below, c);
    EXPECT_TRUE(sameState(random, before)); // ended before any draw
    PhotonState at = photonAt(5.0f);
    transportPhoton(at, c);
    EXPECT_FALSE(sameState(random, before)); // 5.0 keV goes on
}

TEST_F(PhotonTransport, PhotoelectricAtTheFirstInteractionScoresTheWholeEnergyAsPrimary)
{
    // A short flight (R1 near 1), then R2 = 0 < Ppe.
    forceNextValues(random, {valueBelow(0.99), 0});
    PhotonState p = photonAt(30.0f);
    TransportContext c = context();
    transportPhoton(p, c);
    // Exact equality holds because one photoelectric absorption deposits E times w once, in the
    // cell of the final position, e.g. x = 0.35 gives ix = 4.
    EXPECT_EQ(total(1), 15.0); // E * w = 30 * 0.5
    EXPECT_EQ(total(2), 0.0);
    EXPECT_EQ(dose->at(1, static_cast<int>(std::fabs(p.x) * 10.0) + 1,
                       static_cast<int>(std::fabs(p.y) * 2.0) + 1,
                       static_cast<int>(std::fabs(p.z) * 10.0) + 1),
              15.0f);
}

// The choice value sits midway between the two cumulative shares, inside the coherent band;
// coherent scattering keeps 30 keV, so the absorption still deposits 15, now as component 2.
TEST_F(PhotonTransport, AfterACoherentScatterLaterDepositsAreScattered)
{
    const TissueCoefficients mu = lookupCoefficients(*tables, 30.0f);
    const std::int32_t coherentChoice =
        valueBelow(0.5 * (mu.photoelectricShare + mu.photoelectricCoherentShare));
    // Flight, coherent (r = 0 gives h = 0, accepted by its second draw), azimuth; then a
    // flight ending in photoelectric absorption.
    forceNextValues(random, {valueBelow(0.99), coherentChoice, 0, 8192, 0, valueBelow(0.99), 0});
    PhotonState p = photonAt(30.0f);
    TransportContext c = context();
    transportPhoton(p, c);
    EXPECT_EQ(p.doseComponent, 2);
    EXPECT_EQ(total(1), 0.0);
    EXPECT_EQ(total(2), 15.0);
}

// At cos = -1 the relation gives 60 / (1 + 2 * 60/511) ≈ 48.6 keV, the lowest energy allowed, and
// at cos = 1 it gives 60.
TEST_F(PhotonTransport, IncoherentScatterFollowsTheComptonRelation)
{
    double meanCos = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const IncoherentScatter s = sampleIncoherent(*tables, random, incoherentConstants(60.0f));
        const double expected = 60.0 / (1.0 + (60.0 / 511.0) * (1.0 - s.cosAngle));
        ASSERT_NEAR(s.scatteredEnergy, expected, 1e-4);
        ASSERT_NEAR(s.cosAngle * s.cosAngle + s.sinAngle * s.sinAngle, 1.0, 1e-6);
        ASSERT_GE(s.sinAngle, 0.0f);
        ASSERT_LE(s.scatteredEnergy, 60.0f);
        meanCos += s.cosAngle;
    }
    // Klein-Nishina at 60 keV has <cos> of about 0.1; the incoherent function suppresses
    // forward angles, which lowers it further. It must stay well inside (-0.3, 0.2).
    meanCos /= n;
    EXPECT_LT(meanCos, 0.2);
    EXPECT_GT(meanCos, -0.3);
}

// Energies cycle through 2900 steps of 0.05 keV, from 5 to 149.95; equal generator states at the
// end show that both orders consumed the same draws.
TEST_F(PhotonTransport, IncoherentSamplingGivesTheSameBitsAsTheReferenceEvaluationOrder)
{
    // The synthetic tables (a strongly rejecting incoherent function) and the committed ones.
    const std::string soft = std::string(ORVELL_SOURCE_DIR) + "/data/ICRUSoft.dat";
    std::vector<InteractionData> tableSets{data};
    tableSets.emplace_back();
    loadSoftTissueTable(tableSets.back(), soft);
    for (const InteractionData& d : tableSets) {
        buildTransportTables(d, *tables);
        UniformRandom reference = random;
        for (int i = 0; i < 150000; ++i) {
            const float e = 5.0f + (i % 2900) * 0.05f; // 5 to 150 keV
            const IncoherentScatter fast = sampleIncoherent(*tables, random, incoherentConstants(e));
            const plain::IncoherentResult plain = plain::incoherentSampling(d, reference, e);
            ASSERT_EQ(fast.scatteredEnergy, plain.scatteredEnergy) << e;
            ASSERT_EQ(fast.cosAngle, plain.cosAngle) << e;
            ASSERT_EQ(fast.sinAngle, plain.sinAngle) << e;
        }
        EXPECT_TRUE(sameState(random, reference));
    }
}

// With q = sin(theta/2) * E / 12.4, as the primary-dose test computes it, backscatter gives about
// 12.1 at 150 keV and about 4.8 at 60 keV, hence the three draws against four.
TEST_F(PhotonTransport, IncoherentTestIsSkippedAboveTheMomentumTransferLimit)
{
    // R1 > b takes the second branch; R2 near 1 makes a backscatter, accepted by R3 = 0.1.
    const std::int32_t r1 = valueBelow(0.99), r2 = valueBelow(0.9999), r3 = valueBelow(0.1);
    forceNextValues(random, {r1, r2, r3, valueBelow(0.5)});
    UniformRandom start = random;
    const IncoherentScatter high = sampleIncoherent(*tables, random, incoherentConstants(150.0f));
    EXPECT_LT(high.cosAngle, -0.99f);
    EXPECT_TRUE(sameState(random, advanced(start, 3))); // q >= 10: no fourth draw

    random = start;
    const IncoherentScatter low = sampleIncoherent(*tables, random, incoherentConstants(60.0f));
    EXPECT_LT(low.cosAngle, -0.99f);
    EXPECT_TRUE(sameState(random, advanced(start, 4))); // q < 10: the function's draw
}

TEST_F(PhotonTransport, CoherentCandidateAboveOneIsRejectedBeforeItsSecondDraw)
{
    // R1 = 0.99 at 5 keV gives h far above 1: rejected without a draw. Then r = 0 gives h = 0,
    // accepted by the next draw.
    forceNextValues(random, {valueBelow(0.99), 0, 8192});
    UniformRandom start = random;
    const CoherentScatter s = sampleCoherent(*tables, random, 5.0f);
    EXPECT_EQ(s.cosAngle, 1.0f);
    EXPECT_EQ(s.sinAngle, 0.0f);
    // Two candidate draws and one acceptance draw, with nothing drawn for the rejected candidate's
    // test.
    EXPECT_TRUE(sameState(random, advanced(start, 3)));
}

TEST_F(PhotonTransport, CoherentAnglesFollowTheFormFactorAndRayleighShape)
{
    double meanCos = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const CoherentScatter s = sampleCoherent(*tables, random, 30.0f);
        ASSERT_LE(s.cosAngle, 1.0f);
        ASSERT_GE(s.cosAngle, -1.0f);
        ASSERT_NEAR(s.cosAngle * s.cosAngle + s.sinAngle * s.sinAngle, 1.0, 1e-6);
        meanCos += s.cosAngle;
    }
    // The synthetic cumulative C = 1 - exp(-2x) has mean x = 0.5 per angstrom, at 30 keV
    // sin(theta/2) = 0.21 on average: strongly forward.
    EXPECT_GT(meanCos / n, 0.7);
}

// A thousand successive rotations without renormalising in between check that rounding does not
// let the length drift beyond 1e-4, and that each turn is by the requested angle relative to the
// current direction.
TEST_F(PhotonTransport, RotationKeepsTheDirectionNormalised)
{
    PhotonState p = photonAt(30.0f);
    for (int i = 0; i < 1000; ++i) {
        const float c = 2.0f * random.nextUniform() - 1.0f;
        const float s = std::sqrt(1.0f - c * c);
        const float phi = random.nextUniform() * 2.0f * 3.141592f;
        const double oldX = p.sinTheta * p.cosPhi, oldY = p.sinTheta * p.sinPhi, oldZ = p.cosTheta;
        rotateDirection(p, c, s, std::cos(phi), std::sin(phi));
        const double x = p.sinTheta * p.cosPhi, y = p.sinTheta * p.sinPhi, z = p.cosTheta;
        ASSERT_NEAR(x * x + y * y + z * z, 1.0, 1e-4);
        ASSERT_NEAR(x * oldX + y * oldY + z * oldZ, c, 1e-4); // turned by the scattering angle
    }
}

} // namespace
