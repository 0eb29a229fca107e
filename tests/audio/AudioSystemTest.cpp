// The audio system's rules on the recording output: which clip plays, how loud and where,
// what the switches and pause refuse, and how a jingle ducks the music.

#include "support/LogCapture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::audio::AudioSystem;
using engine::audio::Bus;
using engine::audio::PlayParams;
using engine::audio::RecordingAudioOutput;
using engine::audio::SoundClip;
using engine::audio::SoundSet;

SoundClip Clip(const std::string& name, double seconds, std::int16_t level = 1000) {
    SoundClip clip;
    clip.name = name;
    clip.samples.assign(static_cast<std::size_t>(seconds * engine::audio::kSampleRate) * 2, level);
    return clip;
}

// "Bounce": three variants of different lengths (to tell them apart); "Chime": two pitch steps;
// "Fanfare": a second long and ducking the music.
struct Fixture {
    RecordingAudioOutput* output = nullptr;
    std::unique_ptr<AudioSystem> audio;

    Fixture() {
        auto recording = std::make_unique<RecordingAudioOutput>();
        output = recording.get();
        audio = std::make_unique<AudioSystem>(std::move(recording));
        engine::audio::SoundBank bank;
        bank.sounds.push_back({"Bounce", 3, 0, false, {Clip("Bounce", 0.1), Clip("Bounce", 0.2), Clip("Bounce", 0.3)}});
        bank.sounds.push_back({"Chime", 1, 2, false, {Clip("Chime", 0.1), Clip("Chime", 0.11), Clip("Chime", 0.12)}});
        bank.sounds.push_back({"Fanfare", 1, 0, true, {Clip("Fanfare", 1.0)}});
        audio->AddSounds(std::move(bank));
    }
    std::int64_t LastFrames() const { return output->Plays().back().frames; }
    void Seconds(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) audio->Update(1.0 / 60.0);
    }
};

TEST(AudioSystem, PlaysTheNextVariantInTurnAtTheBusVolumePannedFromTheListener) {
    Fixture f;
    f.audio->SetBusVolume(Bus::Sound, 0.5f);
    f.audio->SetListener({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    struct Case {
        glm::vec3 at;
        float pan;
    };
    const Case cases[] = {{{5.0f, 0.0f, 0.0f}, AudioSystem::kMaxPan},
                          {{-5.0f, 0.0f, 0.0f}, -AudioSystem::kMaxPan},
                          {{0.0f, 0.0f, -7.0f}, 0.0f},
                          {{3.0f, 0.0f, -3.0f}, AudioSystem::kMaxPan * 0.70710678f}};
    std::int64_t frames[4] = {};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.audio->Play("Bounce", {.gain = 0.8f, .at = cases[i].at}));
        EXPECT_NEAR(f.output->Plays().back().pan, cases[i].pan, 1e-4f) << i;
        EXPECT_FLOAT_EQ(f.output->Plays().back().gain, 0.4f);
        frames[i] = f.LastFrames();
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
    EXPECT_EQ(frames[3], frames[0]) << "after the third variant, the first again";
    ASSERT_TRUE(f.audio->Play("Bounce", {.variant = 2}));
    EXPECT_EQ(f.LastFrames(), frames[2]);
    EXPECT_EQ(f.output->Plays().back().pan, 0.0f) << "a sound without a place is in the middle";
    EXPECT_EQ(f.audio->SoundsStarted(), 5);
}

TEST(AudioSystem, APitchStepBeyondTheLastPlaysTheLast) {
    Fixture f;
    for (const auto [step, frames] : {std::pair{0, 4800}, std::pair{1, 5280}, std::pair{2, 5760}, std::pair{9, 5760}}) {
        ASSERT_TRUE(f.audio->Play("Chime", {.pitchStep = step}));
        EXPECT_EQ(f.LastFrames(), frames) << step;
    }
}

TEST(AudioSystem, ASwitchedOffSoundIsCountedAsMutedAndAPausedOrUnknownOneIsNotPlayed) {
    testing_support::LogCapture log;
    Fixture f;
    f.audio->SetBusOn(Bus::Sound, false);
    EXPECT_FALSE(f.audio->Play("Bounce"));
    EXPECT_FALSE(f.audio->Play("Chime"));
    EXPECT_EQ(f.audio->SoundsMuted(), 2);
    f.audio->SetBusOn(Bus::Sound, true);
    f.audio->SetPaused(true);
    EXPECT_TRUE(f.output->Paused());
    EXPECT_FALSE(f.audio->Play("Bounce"));
    f.audio->SetPaused(false);
    EXPECT_FALSE(f.output->Paused());
    EXPECT_FALSE(f.audio->Play("Boing"));
    EXPECT_FALSE(f.audio->Play("Boing"));
    EXPECT_EQ(log.Count("[Audio] no sound named Boing"), 1u);
    EXPECT_EQ(f.audio->SoundsMuted(), 2);
    EXPECT_EQ(f.audio->SoundsStarted(), 0);
    EXPECT_TRUE(f.output->Plays().empty());
    EXPECT_TRUE(f.audio->Play("Bounce"));
}

TEST(AudioSystem, AJingleDucksTheMusicWhileItPlaysThenTheMusicComesBack) {
    Fixture f;
    f.audio->SetBusVolume(Bus::Music, 0.6f);
    f.audio->StartMusic(Clip("Loop", 2.0));
    ASSERT_NE(f.output->Loop(), nullptr);
    EXPECT_FLOAT_EQ(f.output->LoopGain(), 0.6f);

    ASSERT_TRUE(f.audio->Play("Fanfare"));
    f.Seconds(0.5);
    EXPECT_NEAR(f.output->LoopGain(), 0.6f * AudioSystem::kDuckedGain, 0.01f) << "under the fanfare";
    f.Seconds(0.5 + 4.0 * AudioSystem::kDuckRelease);
    EXPECT_NEAR(f.output->LoopGain(), 0.6f, 0.02f) << "back once it is over";

    ASSERT_TRUE(f.audio->Play("Bounce"));
    f.Seconds(0.2);
    EXPECT_NEAR(f.output->LoopGain(), 0.6f, 0.02f) << "an effect leaves the music alone";
    f.audio->SetBusOn(Bus::Music, false);
    f.Seconds(1.0 / 60.0);
    EXPECT_EQ(f.output->LoopGain(), 0.0f);
}

} // namespace

namespace {

TEST(AudioSystem, ASecondSoundOfAKnownNameIsLeftOutAndSaysWhichName) {
    testing_support::LogCapture log;
    Fixture f;
    engine::audio::SoundBank again;
    again.sounds.push_back({"Bounce", 1, 0, false, {Clip("Bounce", 0.9)}});
    f.audio->AddSounds(std::move(again));
    EXPECT_EQ(log.Count("[Audio] a second sound named Bounce; the first one stays"), 1u) << log.Text();
    ASSERT_TRUE(f.audio->Play("Bounce", {.variant = 0}));
    EXPECT_EQ(f.LastFrames(), 4800);
}

} // namespace
