// The game's sounds and music made from their recipes, as the start of every run does on a
// worker. Budgets (wall time): every effect under 30 ms, the music loop under 100 ms.
#include "engine/assets/JsonReader.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesiser.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

template <class Recipe>
Recipe ReadRecipe(const std::string& name) {
    const std::string file = std::string(HS_ASSETS_DIR) + "/Audio/" + name + ".json";
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in);
    Recipe recipe;
    engine::JsonReader reader(json, file);
    if (!reader.Read(recipe)) throw std::runtime_error(reader.Error());
    return recipe;
}

void BM_SynthesiseSounds(benchmark::State& state) {
    const auto bank = ReadRecipe<engine::audio::SoundBankRecipe>("Sounds");
    std::size_t frames = 0;
    for (auto _ : state) {
        const engine::audio::SoundBank sounds = engine::audio::SynthesiseBank(bank);
        frames = 0;
        for (const auto& set : sounds.sounds)
            for (const auto& clip : set.clips) frames += static_cast<std::size_t>(clip.Frames());
        benchmark::DoNotOptimize(frames);
    }
    state.counters["clips"] = static_cast<double>(bank.ClipCount());
    state.counters["seconds"] = static_cast<double>(frames) / engine::audio::kSampleRate;
}

void BM_SynthesiseMusic(benchmark::State& state) {
    const auto music = ReadRecipe<engine::audio::MusicRecipe>("Music");
    double seconds = 0.0;
    for (auto _ : state) {
        const engine::audio::SoundClip loop = engine::audio::SynthesiseMusic(music);
        seconds = loop.Seconds();
        benchmark::DoNotOptimize(loop.samples.data());
    }
    state.counters["seconds"] = seconds;
}

BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
