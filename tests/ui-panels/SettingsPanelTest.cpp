#include "PanelsFixture.h"

namespace {

using Calls = std::vector<std::string>;

TEST_F(PanelsTest, OpeningTheSettingsShowsTheProfilesSwitchesWithoutVibratingOrSaving) {
    profile->PlayerProfile().settings.__set_isVibrationOn(true);
    profile->PlayerProfile().settings.__set_isAntialiasingOn(false);
    Open();
    Show(settings);
    EXPECT_TRUE(settings->VibrationShown());
    EXPECT_FALSE(settings->AntialiasingShown());
    // Setting the switches to the profile's values must not run their change handlers, which would
    // save and vibrate on opening.
    EXPECT_EQ(match->calls, Calls{});
}

struct SwitchCase {
    const char* name;
    const char* toggle;   // its button's name
    bool profile::SettingsData::*field;
    Calls firstSwitch;    // from off to on
    Calls secondSwitch;   // and back
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }


class SettingsSwitches : public PanelsTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitches, EachSwitchChangesTheProfileSavesItAndAppliesIt) {
    const SwitchCase& c = GetParam();
    profile->PlayerProfile().settings.__set_isVibrationOn(false);
    profile->PlayerProfile().settings.__set_isAntialiasingOn(false);
    profile->PlayerProfile().settings.__set_isSFXOn(false);
    profile->PlayerProfile().settings.__set_isMusicOn(false);
    Open();
    Show(settings);
    Press(c.toggle);
    EXPECT_TRUE(profile->PlayerProfile().settings.*c.field);
    EXPECT_TRUE(Saved().settings.*c.field) << "the file holds the change";
    EXPECT_EQ(match->calls, c.firstSwitch);
    match->calls.clear();
    Press(c.toggle);
    EXPECT_FALSE(Saved().settings.*c.field);
    EXPECT_EQ(match->calls, c.secondSwitch);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsSwitches,
    testing::Values(SwitchCase{"Sound", "_toggleSound", &profile::SettingsData::isSFXOn, {"SaveProfile"}, {"SaveProfile"}},
                    SwitchCase{"Music", "_toggleMusic", &profile::SettingsData::isMusicOn, {"SaveProfile"}, {"SaveProfile"}},
                    SwitchCase{"Vibration", "_toggleVibration", &profile::SettingsData::isVibrationOn,
                               {"SaveProfile", "HapticsOn", "Vibrate"}, {"SaveProfile", "HapticsOff", "Vibrate"}},
                    SwitchCase{"Antialiasing", "_toggleAntialiasing",
                               &profile::SettingsData::isAntialiasingOn, {"AntialiasingOn", "SaveProfile"},
                               {"AntialiasingOff", "SaveProfile"}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(PanelsTest, OpeningTheSettingsShowsTheSoundSwitchesAndTheVolumesWithoutSavingAnything) {
    profile->PlayerProfile().settings.__set_isSFXOn(true);
    profile->PlayerProfile().settings.__set_isMusicOn(false);
    audio.SetSoundVolume(0.35f);
    Open();
    Show(settings);
    EXPECT_TRUE(settings->SoundShown());
    EXPECT_FALSE(settings->MusicShown());
    EXPECT_FLOAT_EQ(settings->SoundVolumeShown(), 0.35f);
    EXPECT_FLOAT_EQ(settings->MusicVolumeShown(), 0.6f);
    EXPECT_EQ(match->calls, Calls{});
    EXPECT_FALSE(std::filesystem::exists(data / "Preferences.json"));
}

TEST_F(PanelsTest, AVolumeIsHeardWhileTheSliderMovesAndWrittenWhenItIsLetGo) {
    Open();
    Show(settings);
    const engine::ui::Rect span = SettingsPanel::MusicSliderRect();
    const auto at = [&](float share) { return glm::vec2(span.min.x + share * span.Width(), span.Center().y); };
    PointerAt(at(0.2f), false);
    PointerAt(at(0.2f), true);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.2f) << "the knob jumps to the finger";
    PointerAt(at(0.5f), true);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(data / "Preferences.json")) << "not while it is held";
    PointerAt(at(0.5f), false);
    AudioSettings reread(data.Path(), {});
    reread.Load();
    EXPECT_FLOAT_EQ(reread.MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(reread.SoundVolume(), 0.8f);
    EXPECT_EQ(match->calls, Calls{}) << "the profile is not saved for a volume";
}

TEST_F(PanelsTest, ASwitchForcedForTheRunShowsAsForcedUntilThePlayerFlipsIt) {
    audio = AudioSettings(data.Path(), {.sound = false});
    profile->PlayerProfile().settings.__set_isSFXOn(true);
    Open();
    Show(settings);
    EXPECT_FALSE(settings->SoundShown());
    Tap(SettingsPanel::SoundToggleRect().Center());
    EXPECT_TRUE(settings->SoundShown());
    EXPECT_TRUE(audio.SoundOn(&profile->PlayerProfile()));
    EXPECT_TRUE(Saved().settings.isSFXOn);
}

TEST_F(PanelsTest, WithoutSoundSettingsTheSoundRowsShowANewPlayersDefaultsAndDoNotChange) {
    Open();
    services.audio = nullptr;
    Show(settings);
    EXPECT_TRUE(settings->SoundShown());
    EXPECT_FLOAT_EQ(settings->MusicVolumeShown(), 0.6f);
    for (const char* name : {"_toggleSound", "_toggleMusic", "_sliderSound", "_sliderMusic"}) {
        const engine::ui::TapTarget* target = world.Target(name);
        ASSERT_NE(target, nullptr) << name;
        EXPECT_FALSE(target->enabled) << name;
    }
    Tap(SettingsPanel::SoundToggleRect().Center());
    Tap(SettingsPanel::MusicSliderRect().Center());
    EXPECT_TRUE(settings->SoundShown());
    EXPECT_FLOAT_EQ(settings->MusicVolumeShown(), 0.6f);
    EXPECT_EQ(match->calls, Calls{});
}

TEST_F(PanelsTest, TheCloseButtonAndTheBackKeyReturnToThePanelBelow) {
    Open();
    Show(settings);
    Press("_closeButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(controller->TopPanel(), start);
    Show(settings);
    controller->OnBackKey();
    Frames(kTransitionFrames);
    EXPECT_EQ(controller->TopPanel(), start);
    EXPECT_EQ(controller->Stack().size(), 1u);
}

} // namespace
