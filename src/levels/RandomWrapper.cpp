/*
 * Produces repeatable random numbers from a table of 55 values and two cursors that walk round it.
 * Seeding fills and mixes the table, InternalSample makes each new number and writes it back, and
 * the ranges scale that sample. Each range call takes exactly one sample, so the order of calls
 * alone decides who gets which number.
 */
#include "levels/RandomWrapper.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

// Two's-complement wrap of a 64-bit intermediate to 32 bits (well defined since C++20).
constexpr std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

std::int32_t ClockSeed() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Only the low 32 bits are kept; any value is a valid seed.
    return Wrap(static_cast<std::int64_t>(ms.count()));
}

// float -> int the way a truncating cast would, clamped where the cast would be undefined.
int TruncToInt(float value) {
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

RandomWrapper::Subtractive::Subtractive(std::int32_t seed) {
    // The smallest int has no positive counterpart, so MBIG stands in. Seeds 5 and -5 give the
    // same sequence.
    const std::int32_t m = seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = Wrap(std::int64_t{MSEED} - m);
    _seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the slots 21, 42, 8 and so on cover 1 to 54 once each;
        // slot 55 is set above.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = Wrap(std::int64_t{mj} - mk);
        if (mk < 0) mk = Wrap(std::int64_t{mk} + MBIG);
        mj = _seedArray[ii];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // The partner slot stays within 1 to 55: i = 1 uses 32, i = 25 uses 1.
            _seedArray[i] = Wrap(std::int64_t{_seedArray[i]} - _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) _seedArray[i] = Wrap(std::int64_t{_seedArray[i]} + MBIG);
        }
    }
    _inext = 0;
    _inextp = 21;
}

std::int32_t RandomWrapper::Subtractive::InternalSample() {
    // Both cursors wrap from 55 to 1, skipping entry 0, and so keep their distance.
    if (++_inext >= 56) _inext = 1;
    if (++_inextp >= 56) _inextp = 1;
    std::int32_t r = Wrap(std::int64_t{_seedArray[_inext]} - _seedArray[_inextp]);
    // Keeps the sample below MBIG, and thus Sample() below 1.
    if (r == MBIG) --r;
    if (r < 0) r = Wrap(std::int64_t{r} + MBIG);
    _seedArray[_inext] = r;
    return r;
}

double RandomWrapper::Subtractive::Sample() { return InternalSample() * (1.0 / MBIG); }

std::int64_t RandomWrapper::Subtractive::Next(std::int64_t n) {
    // The draw happens even for n <= 0, so a caller's mistake does not shift later draws
    // differently from a width of 0.
    const double sample = Sample();
    if (n <= 0) return 0;
    return static_cast<std::int64_t>(sample * static_cast<double>(n));
}

RandomWrapper::RandomWrapper() : _rand(ClockSeed()) {}

RandomWrapper::RandomWrapper(std::int32_t seed) : _rand(seed) {}

void RandomWrapper::SetSeed(std::int32_t seed) { _rand = Subtractive(seed); }

int RandomWrapper::Range(int from, int to) {
    // The width in 64 bits: Range(INT_MIN, INT_MAX) is a valid request.
    return static_cast<int>(from + _rand.Next(std::int64_t{to} - from));
}

float RandomWrapper::Range(float from, float to) {
    const int a = TruncToInt(std::floor(from * static_cast<float>(floatMultiplier)));
    const int b = TruncToInt(std::floor(to * static_cast<float>(floatMultiplier)));
    // The + 1 makes the upper end reachable: 0.5 to 0.75 gives 2501 steps, 5000 to 7500.
    const std::int64_t step = a + _rand.Next(std::int64_t{b} - a + 1);
    return static_cast<float>(step) / static_cast<float>(floatMultiplier);
}

int RandomWrapper::NextPositive() { return static_cast<int>(_rand.Next(MaxValue)); }
