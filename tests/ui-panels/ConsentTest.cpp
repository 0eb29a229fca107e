#include "PanelsFixture.h"
#include "platform/DesktopAnalytics.h"
#include "support/UploadServer.h"

#include <chrono>
#include <thread>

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
    // The store reads this member through a callback, so assigning it is enough to change the
    // currency.
    currency = c.currency;
    profile->PlayerProfile().system.__set_acceptedGDPR(c.accepted);
    profile->PlayerProfile().system.__set_tutorialIsFinished(c.tutorialFinished);
    Open("");
    // match is null until Open has built the services, and PushStartPanel passes this value on, so
    // it has to be set between the two.
    match->tutorial = c.tutorial;
    match->PushStartPanel();
    Frames(kTransitionFrames);
    ASSERT_NE(controller->TopPanel(), nullptr);
    EXPECT_EQ(controller->TopPanel()->ClassName(), c.firstPanel);
}

// The fixture's list holds EUR and GBP. An empty or malformed code asks for consent just as EUR
// does, even with the tutorial finished. USD or an earlier acceptance goes on to the tutorial
// choice, where a finished tutorial leads to PlayPanel.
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

// [SECTION] Uploads wait for the consent

struct UploadCase {
    const char* name;
    std::string currency;
    bool accepted;
    bool atOnce;   // uploads start with the first panel; else once consent is given
};
void PrintTo(const UploadCase& c, std::ostream* out) { *out << c.name; }

class ConsentUploads : public PanelsTest, public testing::WithParamInterface<UploadCase> {
protected:
    // The game's analytics with the uploader on, to a server on this machine.
    void OpenWithUploads() {
        Open("");
        platform::DesktopAnalyticsOptions options;
        options.dataDirectory = data.Path();
        options.upload = platform::AnalyticsUploadOptions{};
        options.upload->url = server.Url();
        options.upload->flushSeconds = 0.05;
        platform::DesktopAnalytics opened = platform::OpenDesktopAnalytics(options);
        recorder = opened.recorder.get();
        services.analytics = std::make_unique<ZavoAnalytics>(std::move(opened.recorder), opened.uploader);
    }
    // The uploader's connection closes before the server stops (which would wait for it).
    void TearDown() override {
        services.analytics = testing_support::AnalyticsInto([](const platform::AnalyticsRecord&) {});
    }

    testing_support::UploadServer server;
    platform::AnalyticsRecorder* recorder = nullptr;
};

TEST_P(ConsentUploads, NothingIsUploadedWhileConsentIsNeededAndEverythingOnceItIsGiven) {
    const UploadCase& c = GetParam();
    currency = c.currency;
    profile->PlayerProfile().system.__set_acceptedGDPR(c.accepted);
    OpenWithUploads();
    match->PushStartPanel();
    Frames(kTransitionFrames);
    if (!c.atOnce) {
        ASSERT_EQ(controller->TopPanel(), consent);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));   // six flush periods
        EXPECT_TRUE(server.Requests().empty()) << "uploaded before consent";
        Tap(GDPRPanel::AcceptToggleRect().Center());
        Tap(GDPRPanel::OkButtonRect().Center());
        Frames(kTransitionFrames);
    }
    const std::uint64_t recorded = recorder->Recorded();
    ASSERT_GT(recorded, 0u);
    EXPECT_TRUE(server.WaitForRecords(recorded, std::chrono::milliseconds(3000)))
        << server.ReceivedIds().size() << " of " << recorded << " uploaded";
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentUploads,
                         testing::Values(UploadCase{"ConsentNeeded", "EUR", false, false},
                                         UploadCase{"CurrencyNotKnownYet", "", false, false},
                                         UploadCase{"NoneNeeded", "USD", false, true},
                                         UploadCase{"GivenBefore", "EUR", true, true}),
                         [](const testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

} // namespace
