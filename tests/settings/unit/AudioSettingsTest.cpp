// The player's sound settings: the switches are the profile's, a run may force them without
// saving, and what the audio system is given.

#include "settings/AudioSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "profile/Records.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

#include <gtest/gtest.h>

namespace {

using engine::audio::Bus;

profile::Profile PlayerWith(bool sound, bool music) {
    profile::Profile player;
    player.__isset.settings = true;
    player.settings.__set_isSFXOn(sound);
    player.settings.__set_isMusicOn(music);
    return player;
}

TEST(AudioSettings, TheSwitchesAreTheProfilesAndOnWithoutOne) {
    AudioSettings settings(std::nullopt, {});
    const profile::Profile quiet = PlayerWith(false, true);
    EXPECT_FALSE(settings.SoundOn(&quiet));
    EXPECT_TRUE(settings.MusicOn(&quiet));
    EXPECT_TRUE(settings.SoundOn(nullptr));
    EXPECT_TRUE(settings.MusicOn(nullptr));
}

TEST(AudioSettings, AForcedSwitchHoldsUnsavedUntilThePlayerFlipsIt) {
    AudioSettings settings(std::nullopt, {.sound = false, .music = true});
    profile::Profile player = PlayerWith(true, false);
    EXPECT_FALSE(settings.SoundOn(&player));
    EXPECT_TRUE(settings.MusicOn(&player));
    EXPECT_TRUE(player.settings.isSFXOn) << "the profile keeps the player's own choice";
    settings.SetSoundOn(player, true);
    EXPECT_TRUE(settings.SoundOn(&player));
    settings.SetSoundOn(player, false);
    EXPECT_FALSE(settings.SoundOn(&player));
    EXPECT_FALSE(player.settings.isSFXOn);
    EXPECT_TRUE(settings.MusicOn(&player)) << "the other switch is still forced";
    settings.SetMusicOn(player, false);
    EXPECT_FALSE(settings.MusicOn(&player));
}

TEST(AudioSettings, TheAudioGetsBothSwitchesAndTheVolumesThroughTheLoudnessCurve) {
    AudioSettings settings(std::nullopt, {});
    engine::audio::AudioSystem audio(std::make_unique<engine::audio::RecordingAudioOutput>());
    settings.SetSoundVolume(0.5f);
    settings.SetMusicVolume(1.0f);
    const profile::Profile player = PlayerWith(false, true);
    settings.Apply(audio, &player);
    EXPECT_FALSE(audio.BusOn(Bus::Sound));
    EXPECT_TRUE(audio.BusOn(Bus::Music));
    EXPECT_FLOAT_EQ(audio.BusVolume(Bus::Sound), 0.25f) << "half way is -12 dB";
    EXPECT_FLOAT_EQ(audio.BusVolume(Bus::Music), 1.0f);
    settings.SetMusicVolume(0.0f);
    settings.Apply(audio, &player);
    EXPECT_FLOAT_EQ(audio.BusVolume(Bus::Music), 0.0f);
}

TEST(AudioSettings, VolumesAreReadAtStartAndSavedToTheDataDirectory) {
    testing_support::TempDir data;
    testing_support::WriteText(data / "Preferences.json", R"({"soundVolume": 0.4})");
    AudioSettings settings(data.Path(), {});
    settings.Load();
    EXPECT_FLOAT_EQ(settings.SoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.6f);
    settings.SetMusicVolume(0.504f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.5f);
    ASSERT_TRUE(settings.SaveVolumes());
    AudioSettings next(data.Path(), {});
    next.Load();
    EXPECT_FLOAT_EQ(next.MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(next.SoundVolume(), 0.4f);
    EXPECT_FALSE(AudioSettings(std::nullopt, {}).SaveVolumes()) << "nowhere to write";
}

} // namespace
