// Saving and loading the long-played profile (100 cards) as the game does, through the real file
// system in a temporary directory. Budgets: a save, fsyncs included, under 10 ms; a load under 1 ms.
#include "profile/SampleProfiles.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"
#include "support/ScratchDirectory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using bench_support::ScratchDirectory;

void BM_SaveProfile(benchmark::State& state, std::int32_t cardCount) {
    ScratchDirectory dir;
    profile::PosixFileSystem disk;
    profile::ProfileSaveLoad saveLoad(dir.Path(), disk, profile::BallType::Ball01_Starter);
    profile::Profile played = profile::MakePlayedProfile(cardCount);
    if (dir.Path().empty() || !saveLoad.SaveProfile(played)) {   // from the second save on, as in play
        state.SkipWithError("cannot save in a temporary directory");
        return;
    }
    std::int32_t level = played.currentLevel;
    for (auto _ : state) {
        played.__set_currentLevel(++level);
        if (!saveLoad.SaveProfile(played)) {
            state.SkipWithError("a save failed");
            break;
        }
    }
}

void BM_LoadProfile(benchmark::State& state, std::int32_t cardCount) {
    ScratchDirectory dir;
    profile::PosixFileSystem disk;
    profile::ProfileSaveLoad saveLoad(dir.Path(), disk, profile::BallType::Ball01_Starter);
    if (dir.Path().empty() || !saveLoad.SaveProfile(profile::MakePlayedProfile(cardCount))) {
        state.SkipWithError("cannot save in a temporary directory");
        return;
    }
    for (auto _ : state) {
        auto loaded = saveLoad.LoadProfile();
        if (!loaded) {
            state.SkipWithError("the load failed");
            break;
        }
        benchmark::DoNotOptimize(loaded->currentLevel);
    }
}

BENCHMARK_CAPTURE(BM_SaveProfile, Fsync, 100);
BENCHMARK_CAPTURE(BM_LoadProfile, Large, 100);

} // namespace
