#pragma once
// The random numbers of one photon history in the parallel mode. The counter-based generator
// Philox4x32-10 gives every history its own starting state: its key is the run's seed and its
// counter names the history (its emission unit and its index there), so a history's numbers
// depend only on the seed and on which history it is, never on the thread, process or batch
// that runs it. Within the history the numbers come from xoshiro128++ started from that state
// (a small, fast generator of period 2^128 - 1): a history draws a few dozen numbers, and one
// Philox call per history costs a fraction of one per four numbers.

#include <Random123/philox.h>

#include <cstdint>

namespace orvcalc::parallel {

class HistoryRandom {
public:
    HistoryRandom(std::uint32_t seed, std::uint32_t unit, std::uint32_t photon)
    {
        const r123::Philox4x32::ctr_type counter{{unit, photon, 0, 0}};
        const r123::Philox4x32::key_type key{{seed, keyDomain}};
        const r123::Philox4x32::ctr_type start = r123::Philox4x32()(counter, key);
        for (int i = 0; i < 4; ++i) state_[i] = start[i];
        // The all-zero state is the one xoshiro cannot leave.
        if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
    }

    // A uniform number in the open interval (0, 1), of 32-bit resolution: never 0, so its
    // logarithm is finite.
    double uniform() { return (static_cast<double>(next()) + 0.5) * (1.0 / 4294967296.0); }

private:
    // Marks the photon histories' starting states, should anything else ever draw from the
    // same seed.
    static constexpr std::uint32_t keyDomain = 0x4f52564c;

    static std::uint32_t rotate(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    // xoshiro128++ (Blackman and Vigna).
    std::uint32_t next()
    {
        const std::uint32_t result = rotate(state_[0] + state_[3], 7) + state_[0];
        const std::uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotate(state_[3], 11);
        return result;
    }

    std::uint32_t state_[4];
};

} // namespace orvcalc::parallel
