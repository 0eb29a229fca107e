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
    testing::Values(SwitchCase{"Vibration", "_toggleVibration", &profile::SettingsData::isVibrationOn,
                               {"SaveProfile", "HapticsOn", "Vibrate"}, {"SaveProfile", "HapticsOff", "Vibrate"}},
                    SwitchCase{"Antialiasing", "_toggleAntialiasing",
                               &profile::SettingsData::isAntialiasingOn, {"AntialiasingOn", "SaveProfile"},
                               {"AntialiasingOff", "SaveProfile"}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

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
