// Encoding and decoding a long-played profile (100 cards, full quests, market and ads state),
// as every save and the start-up load do. Budget: under 50 us each.
#include "profile/SampleProfiles.h"
#include "profile/Serialization.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SerializeProfile(benchmark::State& state, std::int32_t cardCount) {
    const profile::Profile played = profile::MakePlayedProfile(cardCount);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = profile::Serialize(played);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_DeserializeProfile(benchmark::State& state, std::int32_t cardCount) {
    const auto encoded = profile::Serialize(profile::MakePlayedProfile(cardCount));
    for (auto _ : state) {
        auto read = profile::DeSerialize<profile::Profile>(encoded);
        benchmark::DoNotOptimize(read.currentLevel);
    }
    state.counters["bytes"] = static_cast<double>(encoded.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}

BENCHMARK_CAPTURE(BM_SerializeProfile, Large, 100);
BENCHMARK_CAPTURE(BM_DeserializeProfile, Large, 100);

} // namespace
