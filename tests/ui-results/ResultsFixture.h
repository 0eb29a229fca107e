#pragma once

#include "core/GameServices.h"
#include "support/AnalyticsRecords.h"
#include "core/LogOnlyGameActions.h"
#include "engine/ui/UiHost.h"
#include "platform/JsonRemoteSettings.h"
#include "settings/RemoteSettingProvider.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "ui/ContinuePanel.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/Popup.h"
#include "ui/SkipPanel.h"
#include "ui/UIController.h"
#include "ui/WinPanel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The match as the result panels see it: a level with a card, points and a ring point set by
// the test; the operations are written down in `calls` (shared with the game actions).
class FakeMatch final : public IMatchView {
public:
    explicit FakeMatch(std::vector<std::string>& calls) : _calls(calls) {}

    bool HasMatch() const override { return true; }
    MatchState GameState() const override { return MatchState::Lose; }
    int PointsCount() const override { return points; }
    float ProgressValue() const override { return goal > 0 ? std::min(1.0f, static_cast<float>(points) / goal) : 0.0f; }
    int CurrentLevel() const override { return levelIndex + 1; }
    int CurrentRingPointIndx() const override { return ringPoint; }
    std::optional<LevelCard> CurrentLevelCard() const override { return LevelCardFor(levelIndex); }
    std::optional<LevelCard> LevelCardFor(int index) const override {
        LevelCard card;
        card.levelIndex = index;
        card.groupEnd = GetLevelsCountInGroup(index);
        card.goal = index == levelIndex ? goal : goal + 5;
        card.cityName = "CITY_OLD_TOWN";
        return card;
    }
    int GetLevelsCountInGroup(int index) const override { return groupEnd(index); }
    bool ShowAim() const override { return false; }
    glm::vec2 DragStartPosition() const override { return {}; }
    std::optional<PullHint> TutorialPull(glm::vec2, float) const override { return std::nullopt; }
    std::string BallSpriteForRing(int ring) const override { return "Balls/Ring" + std::to_string(ring); }
    profile::BallType GetRandomBall() override { return profile::BallType::Ball01_Starter; }
    std::string GetBallSprite(profile::BallType) const override { return {}; }
    void Continue() override { _calls.push_back("Continue"); }
    void SkipRing() override { _calls.push_back("SkipRing"); }
    void UpdateBalls() override {}
    bool TakeNeedShowRateUS() override { return false; }
    bool IsInGameSkipButtonActive() const override { return false; }

    // Groups of five: 0..4 end at 5, 5..9 at 10, ...; the group end of -1 is 1.
    std::function<int(int)> groupEnd = [](int index) { return index < 0 ? 1 : (index / 5 + 1) * 5; };
    int levelIndex = 6;
    int goal = 10;
    int points = 7;
    int ringPoint = 2;

private:
    std::vector<std::string>& _calls;
};

class RecordingGame final : public IGameActions {
public:
    explicit RecordingGame(std::vector<std::string>& calls) : _calls(calls) {}
    void Play() override {}
    void NextLevel() override { _calls.push_back("NextLevel"); }
    void Restart(bool pushPanel) override { _calls.push_back(pushPanel ? "Restart(true)" : "Restart(false)"); }
    void ApplicationQuit() override {}
    bool CanShowDailyBonusButtonOnPlayPanel() override { return false; }
    void SetLeaderBoardSignInOfferShowed() override {}
    profile::Profile* PlayerProfile() override { return nullptr; }
    void SaveProfile() override {}
    void PushStartPanel() override {}
    void SetHapticsOn(bool) override {}
    void Vibrate() override {}
    void SetupAntialiasing(bool) override {}
    TutorialParameter tutorialParameter() const override { return TutorialParameter::Off; }
    int RingPointIndex() const override { return 0; }
    bool SlowmotionIsPlaying() const override { return false; }
    bool IsWaitingForEndRound() const override { return false; }
    engine::Event<bool>& OnRingPointChanged() override { return _ringPointChanged; }

private:
    std::vector<std::string>& _calls;
    engine::Event<bool> _ringPointChanged;
};

// Rewarded videos that stay open until the test closes them with a result.
class PendingAds final : public IAds {
public:
    engine::Routine InitAsync() override { co_return; }
    void Init() override {}
    bool IsVideoADSAvailable(ADSType) override { return true; }
    // Holds the callback instead of calling it, so the panel goes on waiting until Close. A second
    // Show would replace the callback of the first.
    void Show(ADSType type, ADSShowDelegate onShow) override {
        shown.push_back(type);
        _open = std::move(onShow);
    }
    bool IsInterstitialAvailable(ADSInterstitialType) override { return false; }
    void ShowOrSkipInterstitial(ADSInterstitialType) override {}
    void ShowBanner() override {}
    void HideBanner() override {}

    // Ends the open video.
    void Close(ADSShowResult result) {
        ASSERT_TRUE(_open) << "no video is showing";
        // The callback is moved out and the member emptied before the call, so a callback that
        // opens the next video through Show keeps its new delegate, and a second Close without a
        // Show fails the assertion.
        auto done = std::move(_open);
        _open = {};
        done(result);
    }
    std::vector<ADSType> shown;

private:
    ADSShowDelegate _open;
};

// Every event the panels send with its parameters, as "ADS offer Continue Skip" (name, then
// parameter values), not the stack's "Open screen" ones nor the start-up record.
struct RecordedEvents {
    std::vector<std::string> events;
};

// A scene with a UIController over the four result panels and the start panel, in the headless
// game (fixed 60 Hz clock, the game's own text tables, pointer input). Remote values come from a file the test writes (one provider per process).
class ResultsTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kTransitionFrames = 12;   // a hide and a show, with some to spare

    // GoogleTest calls this once for each suite built on the fixture, while the static service
    // survives between them; the early return keeps the first one in use.
    static void SetUpTestSuite() {
        static testing_support::TempDir dir;
        static std::unique_ptr<platform::JsonRemoteSettings> service;
        if (service) return;
        remoteFile = (dir.Path() / "remote.json").string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Start.
        std::ofstream(remoteFile) << "{}";
        platform::RemoteSettingsOptions options;
        options.source = remoteFile;
        service = std::make_unique<platform::JsonRemoteSettings>(options);
        service->Start();
        remote = service.get();
        RemoteSettingProvider::UseService(remote);
    }
    // The remote values every following read sees: the defaults of the keys these panels read,
    // changed by `overrides` (JSON text). Every key is written, because some keys keep their
    // last value when they stop being sent.
    static void Remote(const std::string& overrides) {
        nlohmann::json values = {{"ContinueCountDownSeconds", 8.0},        {"ContinueNoThanksShowDelay", 2.0},
                                 {"ShowSkipPanelSkipButtonAd", true},      {"ShowSkipPanelSkipButtonIAP", true},
                                 {"ShowSkipPanelContinueButton", true}};
        // update replaces just the keys given: {"ShowSkipPanelSkipButtonAd": false} turns that
        // switch off and leaves the other four at their defaults. Text that is not valid JSON
        // makes parse throw.
        values.update(nlohmann::json::parse(overrides));
        std::ofstream(remoteFile) << values.dump();
        remote->FetchNow();
    }

    ResultsTest() {
        Remote("{}");
        services.game = std::make_unique<RecordingGame>(calls);
        auto fakeMatch = std::make_unique<FakeMatch>(calls);
        match = fakeMatch.get();
        services.match = std::move(fakeMatch);
        auto pendingAds = std::make_unique<PendingAds>();
        ads = pendingAds.get();
        services.ads = std::move(pendingAds);
        analytics = &recorded;
        services.analytics = testing_support::AnalyticsInto([this](const platform::AnalyticsRecord& record) {
            if (!testing_support::IsScreenOrStartUp(record)) recorded.events.push_back(testing_support::NameAndValues(record));
        });
        world.Open("UI", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateObject("UI");
            controller = &root.AddComponent<UIController>();
            controller->Connect(services);
            controller->defaultPanel = "PlayPanel";
            root.CreateChild("PlayPanel").AddComponent<PlayPanel>();
            win = &root.CreateChild("WinPanel").AddComponent<WinPanel>();
            lose = &root.CreateChild("LosePanel").AddComponent<LosePanel>();
            continuePanel = &root.CreateChild("ContinuePanel").AddComponent<ContinuePanel>();
            skip = &root.CreateChild("SkipPanel").AddComponent<SkipPanel>();
            root.CreateChild("Popup").AddComponent<Popup>();
        });
        Frame();
    }

    void Frame() { world.Frame(); }
    void Frames(int count) { world.Frames(count); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Pushes the panel and lets the transition end: the panel's show begins.
    void Show(Panel* panel) {
        controller->PushPanel(panel->ClassName());
        while (controller->TopPanel() != panel) Frame();
    }
    const engine::ui::TapTarget* Target(std::string_view name) const { return world.Target(name); }
    bool Shown(std::string_view name) const { return world.Shown(name); }
    // Hover, press, release on the named button, as a finger would.
    void Tap(std::string_view name) { ASSERT_TRUE(world.Press(name)) << name << " is not on the screen"; }
    std::string TopName() const { return world.TopPanel(); }
    int Count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    static inline std::string remoteFile;
    static inline platform::JsonRemoteSettings* remote = nullptr;

    std::vector<std::string> calls;
    testing_support::HeadlessGame world;   // after the calls its fakes write down
    GameServices& services = world.services;
    FakeMatch* match = nullptr;
    PendingAds* ads = nullptr;
    RecordedEvents recorded;
    RecordedEvents* analytics = nullptr;
    UIController* controller = nullptr;
    WinPanel* win = nullptr;
    LosePanel* lose = nullptr;
    ContinuePanel* continuePanel = nullptr;
    SkipPanel* skip = nullptr;
};
