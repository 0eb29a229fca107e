#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's global random generator (process-wide by design: there is one command line).
//
// `--seed` seeds it. In deterministic (headless) runs every generator that would otherwise
// seed itself from the clock asks `SeedForNewGenerator()`, which is the next draw of this
// generator, so a run depends only on its command line.
class GlobalRandom {
public:
    static void Seed(std::uint64_t seed, bool deterministic);
    static bool IsDeterministic();

    static std::uint64_t Next();
    // Uniform in [min, max).
    static double Range(double min, double max);
    // A seed for a generator that has none of its own: the next draw when deterministic,
    // otherwise fresh entropy.
    static std::uint64_t SeedForNewGenerator();

private:
    static std::mt19937_64& Engine();
    static bool& Deterministic();
};

} // namespace engine
