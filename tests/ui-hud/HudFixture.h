#pragma once

#include "FakeMatch.h"
#include "core/GameServices.h"
#include "support/AnalyticsRecords.h"
#include "engine/ui/UiHost.h"
#include "support/HeadlessGame.h"
#include "ui/HUDPanel.h"
#include "ui/LeaderBoardPanel.h"
#include "ui/LeaderBoardSignInPanel.h"
#include "ui/PanelHardTutorial.h"
#include "ui/PlayPanel.h"
#include "ui/Popup.h"
#include "ui/RatePromptPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What the services heard, in order.
using Heard = std::vector<std::string>;

// The match controller's actions over a profile held in memory.
class FakeGame final : public IGameActions {
public:
    // The tutorial counts as finished from the start, so a test about a new player must clear the
    // flag after `Open`.
    explicit FakeGame(Heard& heard) : _heard(heard) { profile.system.__set_tutorialIsFinished(true); }
    void Play() override { _heard.push_back("Play"); }
    void NextLevel() override {}
    void Restart(bool) override {}
    void ApplicationQuit() override { _heard.push_back("ApplicationQuit"); }
    bool CanShowDailyBonusButtonOnPlayPanel() override { return dailyBonusButton; }
    void SetLeaderBoardSignInOfferShowed() override {}
    // Hands out the member itself, so what the panels write can be read back from `game->profile`.
    profile::Profile* PlayerProfile() override { return &profile; }
    void SaveProfile() override { _heard.push_back("SaveProfile"); }
    void PushStartPanel() override {}
    void SetHapticsOn(bool) override {}
    void Vibrate() override {}
    void SetupAntialiasing(bool) override {}
    TutorialParameter tutorialParameter() const override { return TutorialParameter::On; }
    int RingPointIndex() const override { return 0; }
    bool SlowmotionIsPlaying() const override { return false; }
    bool IsWaitingForEndRound() const override { return false; }
    engine::Event<bool>& OnRingPointChanged() override { return _ringPointChanged; }

    profile::Profile profile;
    bool dailyBonusButton = true;

private:
    Heard& _heard;
    engine::Event<bool> _ringPointChanged;
};

// Rewarded videos the test answers by hand.
class FakeAds final : public IAds {
public:
    explicit FakeAds(Heard& heard) : _heard(heard) {}
    engine::Routine InitAsync() override { co_return; }
    void Init() override {}
    // Offers a video for the in-game skip alone, and only while `skipVideo` is set.
    bool IsVideoADSAvailable(ADSType type) override { return type == ADSType::InGameSkip && skipVideo; }
    void Show(ADSType type, ADSShowDelegate onShow) override {
        _heard.push_back("Show " + std::string(ToString(type)));
        // The callback waits here until the test calls `Answer`, which leaves room to change other
        // state while the video is "playing". A second `Show` before that replaces the first
        // callback.
        pending = std::move(onShow);
    }
    bool IsInterstitialAvailable(ADSInterstitialType) override { return false; }
    void ShowOrSkipInterstitial(ADSInterstitialType) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    // Ends the video being shown with `result`.
    void Answer(ADSShowResult result) {
        // The callback is taken out and `pending` cleared before the call, so a callback that
        // shows another video keeps its new entry. With nothing pending, `Answer` does nothing.
        auto onShow = std::move(pending);
        pending = nullptr;
        if (onShow) onShow(result);
    }

    bool skipVideo = true;
    ADSShowDelegate pending;

private:
    Heard& _heard;
};


// Records each request and reports success, so the caller goes on as if the prompt had come up.
class HeardRatingPrompt final : public IRatingPrompt {
public:
    explicit HeardRatingPrompt(Heard& heard) : _heard(heard) {}
    bool TryShow() override {
        _heard.push_back("RateUS");
        return true;
    }

private:
    Heard& _heard;
};

// A leader board whose support, sign-in state and sign-in outcome are set by the test.
class FakeLeaderBoard final : public ILeaderBoard {
public:
    explicit FakeLeaderBoard(Heard& heard) : _heard(heard) {}
    engine::Routine InitAsync() override { co_return; }
    void Init() override {}
    bool IsSupported() override { return supported; }
    bool IsSignIn() override { return signedIn; }
    void SignIn(std::function<void(bool)> callBack) override {
        _heard.push_back("SignIn");
        // Answers before `SignIn` returns, so no frame is needed in between. `signedIn` stays as
        // it was even after a success.
        callBack(signInSucceeds);
    }
    void SendScore(std::int64_t, LeaderBoard) override {}
    void OpenLeaderBoard(LeaderBoard) override { _heard.push_back("OpenLeaderBoard"); }
    bool CanShowSignOffer() override { return false; }

    bool supported = true;
    bool signedIn = false;
    bool signInSucceeds = false;

private:
    Heard& _heard;
};

// Only the gift reminder is recorded; the other requests are accepted silently.
class HeardNotifications final : public INotifications {
public:
    explicit HeardNotifications(Heard& heard) : _heard(heard) {}
    bool NeedToShowActivationDialog() override { return false; }
    void ActivateNotifications() override {}
    void ScheduleDailyNotification(int) override {}
    void ScheduleGiftNotification(int) override { _heard.push_back("ScheduleGiftNotification"); }

private:
    Heard& _heard;
};

// Quests reduced to whether they are open; progress reports are ignored.
class FakeQuests final : public IQuests {
public:
    bool QuestsAvailable() override { return available; }
    void TryUpdatePlayersQuests() override {}
    void CheckMoney(int) override {}
    void CheckUseContinue() override {}
    void SkipUpdateTime() override {}
    bool available = true;
};

// A plain page standing for a panel that has come with its issue.
class QuestPanel final : public Panel {};

// The start and in-game panels under a UIController, with the hard tutorial, the settings page,
// the popup, the rating prompt and the leaderboard's two panels, over a match and services the
// test steers, in the headless game (fixed 60 Hz clock, headless UI, pointer input).
class HudTest : public testing::Test {
protected:
    // At 60 frames a second, 14 frames are about 0.23 s.
    static constexpr int kTransitionFrames = 14;   // a hide and a show, with some to spare

    // Builds the scene; `withQuestPanel` adds a quest panel to the scene.
    void Open(std::string defaultPanel = "", bool withQuestPanel = false) {
        if (!englishTerms.empty()) services.localisation->LoadTable("en", englishTerms);
        auto fakeMatch = std::make_unique<FakeMatch>();
        match = fakeMatch.get();
        services.match = std::move(fakeMatch);
        auto fakeGame = std::make_unique<FakeGame>(heard);
        game = fakeGame.get();
        services.game = std::move(fakeGame);
        auto fakeAds = std::make_unique<FakeAds>(heard);
        ads = fakeAds.get();
        services.ads = std::move(fakeAds);
        auto fakeQuests = std::make_unique<FakeQuests>();
        quests = fakeQuests.get();
        services.quests = std::move(fakeQuests);
        auto fakeBoard = std::make_unique<FakeLeaderBoard>(heard);
        leaderBoard = fakeBoard.get();
        services.leaderBoard = std::move(fakeBoard);
        services.notifications = std::make_unique<HeardNotifications>(heard);
        // The events the panels send (not the stack's "Open screen" ones nor the start-up record).
        services.analytics = testing_support::AnalyticsInto([this](const platform::AnalyticsRecord& record) {
            if (!testing_support::IsScreenOrStartUp(record)) heard.push_back(testing_support::NameAndParams(record));
        });
        services.ratingPrompt = std::make_unique<HeardRatingPrompt>(heard);
        world.Open("UI", [this, defaultPanel, withQuestPanel](engine::Scene& scene) {
            int buttons = 0;
            engine::SceneObject& root = scene.CreateObject("UI");
            controller = &root.AddComponent<UIController>();
            controller->Connect(services);
            controller->defaultPanel = defaultPanel;
            engine::SceneObject& start = root.CreateChild("PlayPanel");
            // The navigation buttons as the start page's template has them.
            for (const UIAction::PanelAction action : {UIAction::PanelAction::Play, UIAction::PanelAction::SettingsPanel,
                                                       UIAction::PanelAction::DeckPanel, UIAction::PanelAction::MarketPanel}) {
                UIAction& button = start.CreateChild(std::string(ToString(action))).AddComponent<UIAction>();
                button.action = action;
                button.rect = engine::ui::Rect::FromSize({40.0f + 260.0f * buttons++, 600.0f}, {220.0f, 80.0f});
            }
            play = &start.AddComponent<PlayPanel>();
            hud = &root.CreateChild("HUDPanel").AddComponent<HUDPanel>();
            hardTutorial = &root.CreateChild("PanelHardTutorial").AddComponent<PanelHardTutorial>();
            root.CreateChild("SettingsPanel").AddComponent<SettingsPanel>();
            root.CreateChild("Popup").AddComponent<Popup>();
            root.CreateChild("RatePromptPanel").AddComponent<RatePromptPanel>();
            root.CreateChild("LeaderBoardSignInPanel").AddComponent<LeaderBoardSignInPanel>();
            root.CreateChild("LeaderBoardPanel").AddComponent<LeaderBoardPanel>();
            if (withQuestPanel) root.CreateChild("QuestPanel").AddComponent<QuestPanel>();
        });
        Frame();
    }

    void Frame() { world.Frame(); }
    void Frames(int count) { world.Frames(count); }
    void Show(Panel* panel) {
        controller->PushPanel(panel->ClassName());
        Frames(kTransitionFrames);
    }
    // The last frame's tap target of that name, if it was drawn.
    const engine::ui::TapTarget* Target(std::string_view name) const { return world.Target(name); }
    // Hover, press, release on the named button, as a finger would.
    void Press(std::string_view name) { ASSERT_TRUE(world.Press(name)) << name << " is not on the screen"; }
    std::size_t Count(std::string_view what) const { return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), what)); }

    std::string englishTerms;   // a table for the panels' texts, when set before Open
    Heard heard;
    testing_support::HeadlessGame world;   // after what its services hear into
    GameServices& services = world.services;
    engine::ui::UiHost* ui = world.Ui();
    FakeMatch* match = nullptr;
    FakeGame* game = nullptr;
    FakeAds* ads = nullptr;
    FakeQuests* quests = nullptr;
    FakeLeaderBoard* leaderBoard = nullptr;
    UIController* controller = nullptr;
    PlayPanel* play = nullptr;
    HUDPanel* hud = nullptr;
    PanelHardTutorial* hardTutorial = nullptr;
};
