#include "engine/core/GlobalRandom.h"

namespace engine {

std::mt19937_64& GlobalRandom::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

bool& GlobalRandom::Deterministic() {
    static bool deterministic = false;
    return deterministic;
}

void GlobalRandom::Seed(std::uint64_t seed, bool deterministic) {
    Engine().seed(seed);
    Deterministic() = deterministic;
}

bool GlobalRandom::IsDeterministic() { return Deterministic(); }

std::uint64_t GlobalRandom::Next() { return Engine()(); }

double GlobalRandom::Range(double min, double max) {
    // 53 random bits give every double in [0, 1) the same chance; no std::distribution, whose
    // output differs between standard libraries.
    const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
    return min + (max - min) * unit;
}

std::uint64_t GlobalRandom::SeedForNewGenerator() {
    if (Deterministic()) return Next();
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

} // namespace engine
