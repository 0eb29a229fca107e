#pragma once

#include "core/GameServices.h"
#include "core/SceneMatch.h"
#include "support/AnalyticsRecords.h"
#include "engine/ui/UiHost.h"
#include "profile/file/ProfileFile.h"
#include "services/TestStore.h"
#include "settings/AudioSettings.h"
#include "settings/GDPRConfig.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "ui/GDPRPanel.h"
#include "ui/PanelHardTutorial.h"
#include "ui/PanelTutorial.h"
#include "ui/PlayPanel.h"
#include "ui/Popup.h"
#include "ui/SettingsPanel.h"
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The match as the panels see it: the real one over a real profile file (the scene has no match
// controller), with the match's state set by the test and the calls that have no system yet
// written down.
class MatchForPanels final : public SceneMatch {
public:
    MatchForPanels(profile::ProfileFile& profile, IStore& store, std::shared_ptr<const GDPRConfig> config)
        : SceneMatch(SceneMatchWiring{{}, &profile, &store, std::move(config)}) {}

    void Play() override { calls.push_back("Play"); }
    void ApplicationQuit() override { calls.push_back("ApplicationQuit"); }
    bool CanShowDailyBonusButtonOnPlayPanel() override { return false; }
    void SetLeaderBoardSignInOfferShowed() override {}
    void SaveProfile() override {
        calls.push_back("SaveProfile");
        SceneMatch::SaveProfile();
    }
    void SetHapticsOn(bool on) override { calls.push_back(on ? "HapticsOn" : "HapticsOff"); }
    void Vibrate() override { calls.push_back("Vibrate"); }
    void SetupAntialiasing(bool on) override { calls.push_back(on ? "AntialiasingOn" : "AntialiasingOff"); }
    TutorialParameter tutorialParameter() const override { return tutorial; }
    int CurrentRingPointIndx() const override { return ringPoint; }
    bool SlowmotionIsPlaying() const override { return slowMotion; }
    bool IsWaitingForEndRound() const override { return winSequence; }
    engine::Event<bool>& OnRingPointChanged() override { return ringPointChanged; }

    std::vector<std::string> calls;
    TutorialParameter tutorial = TutorialParameter::On;
    int ringPoint = 0;
    bool slowMotion = false;
    bool winSequence = false;
    engine::Event<bool> ringPointChanged;
};

// The names of the events the panels send (not the stack's "Open screen" ones nor the start-up record).
struct RecordedEvents {
    std::vector<std::string> events;
};

// A plain page to come back to.
class StartPage final : public Panel {};

// The in-game page: asks for the finger hint, as the HUD does.
class PlayPage final : public Panel {
public:
    PlayPage() { haveFingerTutorial = true; }
};

// A scene with a UIController over the game's panels (a plain page by default), the in-game
// page and the finger hint, in the headless game (fixed 60 Hz clock, pointer input); the profile lives in a temporary directory
// and the store's currency is `currency`.
class PanelsTest : public testing::Test {
protected:
    static constexpr int kTransitionFrames = 12;   // a hide and a show, with some to spare

    PanelsTest() { profile->LoadOrCreate(); }

    // Builds the scene; `defaultPanel` empty: the first panel comes from PushStartPanel.
    void Open(std::string defaultPanel = "StartPage") {
        gdprConfig = std::make_shared<GDPRConfig>();
        std::const_pointer_cast<GDPRConfig>(gdprConfig)->gdprCurrencyCodes = {"EUR", "GBP"};
        services.audio = &audio;
        auto matchForPanels = std::make_unique<MatchForPanels>(*profile, store, gdprConfig);
        match = matchForPanels.get();
        services.match = std::move(matchForPanels);
        analytics = &recorded;
        services.analytics = testing_support::AnalyticsInto([this](const platform::AnalyticsRecord& record) {
            if (!testing_support::IsScreenOrStartUp(record)) recorded.events.push_back(record.event.name);
        });
        world.Open("UI", [this, defaultPanel](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateObject("UI");
            controller = &root.AddComponent<UIController>();
            controller->Connect(services);
            controller->defaultPanel = defaultPanel;
            start = &root.CreateChild("StartPage").AddComponent<StartPage>();
            root.CreateChild("PlayPanel").AddComponent<PlayPanel>();   // where the first panel choice leads
            settings = &root.CreateChild("SettingsPanel").AddComponent<SettingsPanel>();
            consent = &root.CreateChild("GDPRPanel").AddComponent<GDPRPanel>();
            hardTutorial = &root.CreateChild("PanelHardTutorial").AddComponent<PanelHardTutorial>();
            play = &root.CreateChild("PlayPage").AddComponent<PlayPage>();
            root.CreateChild("Popup").AddComponent<Popup>();
            hint = &root.CreateChild("FingerTutorial").AddComponent<PanelTutorial>();
        });
        Frame();
    }

    void Frame() { world.Frame(); }
    void Frames(int count) { world.Frames(count); }
    // Hover, press, release on the named button: a click on the release frame.
    void Press(std::string_view name) { ASSERT_TRUE(world.Press(name)) << name << " is not on the screen"; }
    // The same at a place on the screen, whatever is drawn there.
    void Tap(glm::vec2 at) { world.TapAt(at); }
    // The finger at `at`, down or not, for one frame.
    void PointerAt(glm::vec2 at, bool down) {
        using engine::PointerAction;
        world.Pointer(down ? (_fingerDown ? PointerAction::Move : PointerAction::Down)
                           : (_fingerDown ? PointerAction::Up : PointerAction::Move),
                      at);
        _fingerDown = down;
        Frame();
    }
    void Show(Panel* panel) {
        controller->PushPanel(panel->ClassName());
        Frames(kTransitionFrames);
    }
    // The profile as the file holds it now.
    profile::Profile Saved() const {
        profile::ProfileFile reread(data.Path(), profile::BallType::Ball01_Starter);
        reread.LoadOrCreate();
        return reread.PlayerProfile();
    }

    testing_support::TempDir data;
    std::unique_ptr<profile::ProfileFile> profile = std::make_unique<profile::ProfileFile>(data.Path(), profile::BallType::Ball01_Starter);
    std::string currency;
    TestStore store{[this] { return currency; }};
    std::shared_ptr<const GDPRConfig> gdprConfig;
    AudioSettings audio{data.Path(), {}};   // the sound settings, volumes beside the profile
    testing_support::HeadlessGame world;   // after the profile and store its match holds
    GameServices& services = world.services;
    MatchForPanels* match = nullptr;
    RecordedEvents recorded;
    RecordedEvents* analytics = nullptr;
    UIController* controller = nullptr;
    StartPage* start = nullptr;
    SettingsPanel* settings = nullptr;
    GDPRPanel* consent = nullptr;
    PanelHardTutorial* hardTutorial = nullptr;
    PlayPage* play = nullptr;
    PanelTutorial* hint = nullptr;

private:
    bool _fingerDown = false;
};
