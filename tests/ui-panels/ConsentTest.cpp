#include "PanelsFixture.h"

namespace {

struct StartCase {
    const char* name;
    std::string currency;      // of the store's prices; empty: not known yet
    bool accepted;
    bool tutorialFinished;
    TutorialParameter tutorial;
    const char* firstPanel;
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }


class FirstPanel : public PanelsTest, public testing::WithParamInterface<StartCase> {};

TEST_P(FirstPanel, TheConsentRuleAndTheTutorialChooseThePanelTheGameOpensOn) {
    const StartCase& c = GetParam();
    currency = c.currency;
    profile->PlayerProfile().system.__set_acceptedGDPR(c.accepted);
    profile->PlayerProfile().system.__set_tutorialIsFinished(c.tutorialFinished);
    Open("");
    match->tutorial = c.tutorial;
    match->PushStartPanel();
    Frames(kTransitionFrames);
    ASSERT_NE(controller->TopPanel(), nullptr);
    EXPECT_EQ(controller->TopPanel()->ClassName(), c.firstPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Start, FirstPanel,
    testing::Values(StartCase{"CurrencyUnknown", "", false, false, TutorialParameter::On, "GDPRPanel"},
                    StartCase{"CurrencyInTheList", "EUR", false, true, TutorialParameter::On, "GDPRPanel"},
                    StartCase{"CurrencyNotInTheList", "USD", false, false, TutorialParameter::On, "PanelHardTutorial"},
                    StartCase{"MalformedCurrencyCountsAsUnknown", "euro", false, true, TutorialParameter::On, "GDPRPanel"},
                    StartCase{"AcceptedBefore", "EUR", true, false, TutorialParameter::On, "PanelHardTutorial"},
                    StartCase{"TutorialOffStillSendsANewPlayerToTheTutorial", "USD", false, false, TutorialParameter::Off, "PanelHardTutorial"},
                    StartCase{"TutorialFinished", "USD", false, true, TutorialParameter::On, "PlayPanel"}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(PanelsTest, OkIsPressableOnlyWhileTheConsentSwitchIsOn) {
    Open("");
    match->PushStartPanel();
    Frames(kTransitionFrames);
    ASSERT_EQ(controller->TopPanel(), consent);
    Press("_okButton");
    EXPECT_FALSE(profile->PlayerProfile().system.acceptedGDPR) << "OK does nothing before the switch is on";
    Press("_acceptToggle");
    EXPECT_TRUE(consent->OkPressable());
    Press("_acceptToggle");
    EXPECT_FALSE(consent->OkPressable()) << "switched off again after it was on";
    Press("_okButton");
    EXPECT_FALSE(profile->PlayerProfile().system.acceptedGDPR);
    EXPECT_EQ(controller->TopPanel(), consent);
}

TEST_F(PanelsTest, AcceptedConsentIsSavedAtTheNextSavePointAndNeverAskedAgain) {
    currency = "EUR";
    Open("");
    match->PushStartPanel();
    Frames(kTransitionFrames);
    ASSERT_EQ(controller->TopPanel(), consent);
    Press("_acceptToggle");
    Press("_okButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(controller->TopPanel(), hardTutorial) << "OK lets the game choose the next panel";
    EXPECT_FALSE(Saved().system.acceptedGDPR) << "kept in memory until the next save point";

    ASSERT_TRUE(profile->Save());   // the program's exit
    profile->LoadOrCreate();         // the next run reads the file
    EXPECT_TRUE(profile->PlayerProfile().system.acceptedGDPR);
    match->PushStartPanel();
    Frames(kTransitionFrames);
    EXPECT_EQ(controller->TopPanel(), hardTutorial) << "the consent panel does not come back";
}

} // namespace
