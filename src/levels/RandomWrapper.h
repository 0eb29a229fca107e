#pragma once

#include <array>
#include <cstdint>

// The seedable generator that shapes levels and the roulette: the same seed gives the same draws
// on every platform, bit for bit.
//
// Underneath is the 55-term subtractive generator (Knuth) with the constants that make its
// sequences reproducible: signed 32-bit state with two's-complement wrap-around. Every state
// update is computed in 64 bits and wrapped back to 32, so the sequences match exactly without
// relying on signed overflow (undefined in C++).
//
// Standard library only: the game's own seed sources live elsewhere (levels/RandomHelper.h).
class RandomWrapper {
public:
    static constexpr int floatMultiplier = 10000;    // float ranges come in steps of 0.0001
    static constexpr int MaxValue = 10000000;        // NextPositive is below this

    // Seeded from the millisecond tick count of the monotonic clock: differs from run to run.
    // The game uses NewGameRandom() (RandomHelper.h) instead, which follows --seed.
    RandomWrapper();
    explicit RandomWrapper(std::int32_t seed);

    // Restarts the sequence: everything drawn afterwards depends only on `seed`.
    void SetSeed(std::int32_t seed);

    // from + Next(to - from): a value in [from, to); `to` == `from` gives `from`. A `to` below
    // `from` is a caller's error and gives `from`.
    int Range(int from, int to);
    // A multiple of 0.0001 in [from, to], both ends included; computed in single precision.
    float Range(float from, float to);
    // A value in [0, 9999999].
    int NextPositive();

    // The generator itself, for tests and reference checks.
    class Subtractive {
    public:
        explicit Subtractive(std::int32_t seed);
        // The raw sample: an integer in [0, 2147483646].
        std::int32_t InternalSample();
        // InternalSample() / 2147483647 in double precision: [0, 1).
        double Sample();
        // trunc(Sample() x n): [0, n); 0 for n <= 0 (a negative n is a caller's error).
        std::int64_t Next(std::int64_t n);

    private:
        std::array<std::int32_t, 56> _seedArray{};   // entry 0 unused
        int _inext = 0;
        int _inextp = 21;
    };

private:
    Subtractive _rand;
};
