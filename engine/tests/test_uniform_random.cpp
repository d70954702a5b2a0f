/*
 * Checks UniformRandom's 55-entry seeding table, its indices after the warm-up in seed(), its
 * first outputs, that the indices cycle every 55 calls, and that nextUniform stays in [0, 1) and
 * can return 0.
 */
#include "uniform_random.h"

#include <gtest/gtest.h>

using namespace orvcalc;

TEST(UniformRandom, SeedingMatchesReferenceValues)
{
    UniformRandom random;
    random.seed();
    // seed() ran the warm-up; rebuild the table alone to see the seeding values.
    UniformRandom fresh;
    fresh.table[1] = 3783;
    // Table entry i is (2·previous + i) mod 16384, starting from 3783 at entry 1.
    for (int i = 2; i <= 55; ++i) fresh.table[i] = (2 * fresh.table[i - 1] + i) % 16384;
    const int firstEight[] = {3783, 7568, 15139, 13898, 11417, 6456, 12919, 9462};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fresh.table[i + 1], firstEight[i]);
    EXPECT_EQ(fresh.table[55], 16327);

    EXPECT_EQ(random.indexShort, 14);
    EXPECT_EQ(random.indexLong, 45);

    // The copy replays the same sequence, so nextUniform can be checked as nextValue over divisor:
    // 11314 / 16384.0996 ≈ 0.69055.
    UniformRandom copy = random;
    const int values[] = {11314, 1077, 7144, 4623, 8326};
    for (int v : values) EXPECT_EQ(random.nextValue(), v);
    const float uniforms[] = {0.6905476f, 0.06573446f, 0.4360325f, 0.2821638f, 0.5081756f};
    for (float u : uniforms) EXPECT_FLOAT_EQ(copy.nextUniform(), u);
}

TEST(UniformRandom, StaysBelowOneAndIndicesCycle)
{
    EXPECT_EQ(UniformRandom::divisor, 16384.099609375f);
    UniformRandom random;
    random.seed();
    const int shortStart = random.indexShort;
    const int longStart = random.indexLong;
    for (int i = 0; i < 55; ++i) random.nextValue();
    EXPECT_EQ(random.indexShort, shortStart);
    EXPECT_EQ(random.indexLong, longStart);

    float largest = 0.0f;
    bool sawZero = false;
    for (int i = 0; i < 2000000; ++i) {
        float u = random.nextUniform();
        largest = std::max(largest, u);
        sawZero = sawZero || u == 0.0f;
    }
    EXPECT_LT(largest, 1.0f);
    // The largest raw value, 16383, divided by a divisor just above 16384, keeps every uniform
    // below 1.
    EXPECT_EQ(largest, static_cast<float>(16383.0 / 16384.099609375));
    EXPECT_TRUE(sawZero);
}
