// The game's effects as the synthesiser makes them from assets/Audio/Sounds.json.

#include "Recipes.h"
#include "support/PcmLevels.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using engine::audio::SoundBank;
using engine::audio::SoundClip;
using engine::audio::SoundSet;
using testing_support::PeakDbOf;

const SoundBank& GameBank() { return testing_support::GameSoundBank(); }

const SoundSet* Find(const std::string& name) {
    for (const SoundSet& set : GameBank().sounds)
        if (set.name == name) return &set;
    return nullptr;
}

struct Expected {
    const char* name;
    double shortest;   // s
    double longest;    // s
    int variants;
    int pitchSteps;
};

// What each sound should be: a click is over before the finger is up, a bounce before the next
// one, a jingle carries the moment.
constexpr Expected kSounds[] = {
    {"Throw", 0.15, 0.4, 1, 0},        {"RimBounce", 0.2, 0.6, 3, 0},    {"BoardBounce", 0.08, 0.3, 3, 0},
    {"StreetBounce", 0.08, 0.3, 3, 0}, {"Swish", 0.15, 0.5, 1, 0},       {"GoalOk", 0.3, 1.0, 1, 0},
    {"GoalBouncing", 0.3, 1.0, 1, 0},  {"GoalLucky", 0.3, 1.0, 1, 0},    {"GoalPerfect", 0.3, 1.0, 1, 12},
    {"BoardBreak", 0.4, 1.2, 1, 0},    {"TargetBreak", 0.15, 0.5, 1, 0}, {"Click", 0.01, 0.06, 1, 0},
    {"Coins", 0.2, 0.6, 1, 0},         {"Win", 1.0, 2.0, 1, 0},          {"Lose", 1.0, 2.2, 1, 0},
};

TEST(SoundBank, EverySoundHasItsLengthAPeakBetweenMinus12AndMinus1DbfsAndNoClickAtEitherEnd) {
    EXPECT_EQ(GameBank().sounds.size(), std::size(kSounds)) << "a sound without a row here is not checked";
    for (const Expected& expected : kSounds) {
        SCOPED_TRACE(expected.name);
        const SoundSet* set = Find(expected.name);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->variants, expected.variants);
        EXPECT_EQ(set->pitchSteps, expected.pitchSteps);
        ASSERT_EQ(set->clips.size(), static_cast<std::size_t>(expected.variants * (expected.pitchSteps + 1)));
        for (const SoundClip& clip : set->clips) {
            EXPECT_EQ(clip.name, expected.name);
            EXPECT_GE(clip.Seconds(), expected.shortest);
            EXPECT_LE(clip.Seconds(), expected.longest);
            const float peak = PeakDbOf(clip.samples);
            EXPECT_GE(peak, -12.0f);
            EXPECT_LE(peak, -1.0f);
            // An end that stops at a sample far from zero is heard as a click.
            const std::size_t last = clip.samples.size() - 2;
            for (const std::size_t at : {std::size_t{0}, std::size_t{1}, last, last + 1})
                EXPECT_LE(std::abs(clip.samples[at]), 16) << "sample " << at;
            EXPECT_LT(PeakDbOf(clip.samples, static_cast<std::size_t>(clip.Frames()) - 48), peak - 30.0f)
                << "the last millisecond is not faded out";
        }
    }
}

TEST(SoundBank, TheBouncesComeInThreeDifferentVariants) {
    for (const char* name : {"RimBounce", "BoardBounce", "StreetBounce"}) {
        const SoundSet* set = Find(name);
        ASSERT_NE(set, nullptr) << name;
        ASSERT_EQ(set->variants, 3) << name;
        EXPECT_NE(set->Clip(0, 0).samples, set->Clip(1, 0).samples) << name;
        EXPECT_NE(set->Clip(1, 0).samples, set->Clip(2, 0).samples) << name;
    }
}

// Zero crossings of the left channel per second over [from, to) seconds: twice the pitch of a
// clip that is a single tone there.
double CrossingsPerSecond(const SoundClip& clip, double from, double to) {
    int crossings = 0;
    const auto first = static_cast<std::size_t>(from * testing_support::kPcmRate);
    const auto end = static_cast<std::size_t>(to * testing_support::kPcmRate);
    for (std::size_t f = first + 1; f < end; ++f)
        if ((clip.samples[2 * f - 2] < 0) != (clip.samples[2 * f] < 0)) ++crossings;
    return crossings / (to - from);
}

TEST(SoundBank, ThePerfectChimeClimbsASemitoneAStepToAnOctave) {
    const SoundSet* perfect = Find("GoalPerfect");
    ASSERT_NE(perfect, nullptr);
    // Its first 50 ms are one sine: its pitch, measured at each step.
    const double base = CrossingsPerSecond(perfect->Clip(0, 0), 0.005, 0.045);
    EXPECT_NEAR(base / 2.0, 1046.5, 30.0) << "C6";
    for (int step = 1; step <= 12; ++step) {
        const double ratio = CrossingsPerSecond(perfect->Clip(0, step), 0.005, 0.045) / base;
        EXPECT_NEAR(ratio, std::exp2(step / 12.0), 0.03) << "step " << step;
    }
    EXPECT_EQ(&perfect->Clip(0, 40), &perfect->Clip(0, 12)) << "a longer series stays an octave up";
}

TEST(SoundBank, TheSameRecipeMakesTheSameSamplesEveryTime) {
    const auto recipe = audio_testing::GameRecipe<engine::audio::SoundBankRecipe>("Sounds");
    const SoundClip again = engine::audio::SynthesiseSound(recipe.sounds.front(), 0, 0);
    EXPECT_EQ(again.samples, GameBank().sounds.front().clips.front().samples);
}

} // namespace
