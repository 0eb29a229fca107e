// The music loop as the synthesiser makes it from assets/Audio/Music.json, and how a tune's
// notes are laid into its loop.

#include "Recipes.h"
#include "support/PcmLevels.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using engine::audio::MusicRecipe;
using engine::audio::SoundClip;
using testing_support::kPcmRate;
using testing_support::PeakDbOf;
using testing_support::RmsDbOf;

const SoundClip& GameLoop() {
    static const SoundClip loop = engine::audio::SynthesiseMusic(audio_testing::GameRecipe<MusicRecipe>("Music"));
    return loop;
}

TEST(Music, TheLoopLastsTwentySecondsAtItsPeak) {
    const SoundClip& loop = GameLoop();
    EXPECT_EQ(loop.Frames(), 20 * kPcmRate);
    EXPECT_NEAR(PeakDbOf(loop.samples), -6.0f, 0.01f);
}

TEST(Music, TheLoopIsNeverSilentForATenthOfASecond) {
    const SoundClip& loop = GameLoop();
    const std::size_t window = kPcmRate / 10;
    for (std::size_t first = 0; first + window <= static_cast<std::size_t>(loop.Frames()); first += window / 2)
        ASSERT_GT(RmsDbOf(loop.samples, first, window), -40.0f) << "at " << first / double(kPcmRate) << " s";
}

// Largest step between neighbouring samples of one channel over frames [first, first + count).
int LargestStep(const SoundClip& clip, std::size_t first, std::size_t count, int channel) {
    int largest = 0;
    for (std::size_t f = first + 1; f < first + count; ++f)
        largest = std::max(largest, std::abs(clip.samples[2 * f + channel] - clip.samples[2 * f - 2 + channel]));
    return largest;
}

TEST(Music, TheLoopRunsOnFromItsEndIntoItsStartWithoutASeam) {
    const SoundClip& loop = GameLoop();
    const auto frames = static_cast<std::size_t>(loop.Frames());
    const std::size_t near = kPcmRate / 500;   // 2 ms each side
    for (int channel = 0; channel < 2; ++channel) {
        const int seam = std::abs(loop.samples[static_cast<std::size_t>(channel)] - loop.samples[2 * (frames - 1) + channel]);
        const int around = std::max(LargestStep(loop, 0, near, channel), LargestStep(loop, frames - near, near, channel));
        EXPECT_LE(seam, around + 64) << "channel " << channel << ": the wrap jumps where the samples beside it do not";
    }
}

TEST(Music, ANoteThatRingsPastTheEndOfTheLoopGoesOnAtItsStart) {
    // Two bars at 120 bpm (4 s); one long note in the last beat, ringing a second past the end.
    const nlohmann::json tune = {
        {"name", "Tail"},
        {"bpm", 120},
        {"bars", 2},
        {"instruments", {{"tone", {{"layers", {{{"wave", "sine"}, {"attack", 0.01}, {"release", 1.0}}}}}}}},
        {"tracks", {{{"instrument", "tone"}, {"notes", {{"A4", 7, 0.5}}}}}},
    };
    const SoundClip loop = engine::audio::SynthesiseMusic(audio_testing::RecipeFrom<MusicRecipe>(tune));
    ASSERT_EQ(loop.Frames(), 4 * kPcmRate);
    const std::size_t tenth = kPcmRate / 10;
    EXPECT_GT(RmsDbOf(loop.samples, 0, tenth), -30.0f) << "the tail is at the start";
    EXPECT_EQ(PeakDbOf(loop.samples, 2 * kPcmRate, tenth), -std::numeric_limits<float>::infinity())
        << "and nothing in the middle, where no note plays";
}

} // namespace
