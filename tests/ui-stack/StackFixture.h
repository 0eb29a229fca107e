#pragma once

#include "core/GameServices.h"
#include "support/AnalyticsRecords.h"
#include "support/HeadlessGame.h"
#include "ui/Popup.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Every call the UI makes into the game and the services, in order, as text.
struct CallLog {
    std::vector<std::string> calls;
    std::int64_t frame = 0;   // stamped on panel hooks
    void Write(std::string call) { calls.push_back(std::move(call)); }
    // Matches whole entries. Count("back PageB") works, but Count("push PageB") finds nothing,
    // because push and hide entries end in " @" and a frame number.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // Hands over the entries and leaves the log empty, so the next Take() returns just what was
    // written in between.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Actions are written to the log, while queries return fixed answers and leave no entry. A test
// can change one answer, through dailyBonusButton.
class FakeGame final : public IGameActions {
public:
    explicit FakeGame(CallLog& log) : _log(log) {}
    void Play() override { _log.Write("Play"); }
    void NextLevel() override { _log.Write("NextLevel"); }
    // The argument is part of the text, so an exact comparison also checks which variant was asked
    // for.
    void Restart(bool pushPanel) override { _log.Write(pushPanel ? "Restart(true)" : "Restart(false)"); }
    void ApplicationQuit() override { _log.Write("ApplicationQuit"); }
    bool CanShowDailyBonusButtonOnPlayPanel() override { return dailyBonusButton; }
    void SetLeaderBoardSignInOfferShowed() override { _log.Write("SignInOfferShowed"); }
    // These tests run without a profile, so whoever asks gets null.
    profile::Profile* PlayerProfile() override { return nullptr; }
    void SaveProfile() override { _log.Write("SaveProfile"); }
    void PushStartPanel() override { _log.Write("PushStartPanel"); }
    void SetHapticsOn(bool on) override { _log.Write(on ? "HapticsOn" : "HapticsOff"); }
    void Vibrate() override { _log.Write("Vibrate"); }
    void SetupAntialiasing(bool on) override { _log.Write(on ? "SetupAntialiasing(true)" : "SetupAntialiasing(false)"); }
    TutorialParameter tutorialParameter() const override { return TutorialParameter::On; }
    int RingPointIndex() const override { return 0; }
    bool SlowmotionIsPlaying() const override { return false; }
    bool IsWaitingForEndRound() const override { return false; }
    // Returns the member itself, so a test can reach the same event through ringPointChanged.
    engine::Event<bool>& OnRingPointChanged() override { return ringPointChanged; }
    bool dailyBonusButton = false;
    engine::Event<bool> ringPointChanged;

private:
    CallLog& _log;
};


class FakeAds final : public IAds {
public:
    explicit FakeAds(CallLog& log) : _log(log) {}
    // The co_return makes this a coroutine, which ends without waiting for anything.
    engine::Routine InitAsync() override { co_return; }
    void Init() override {}
    bool IsVideoADSAvailable(ADSType) override { return false; }
    // Reports failure before Show() returns, so the caller's callback runs inside its own call and
    // no frame has to pass.
    void Show(ADSType, ADSShowDelegate onShow) override { onShow(ADSShowResult::Failed); }
    bool IsInterstitialAvailable(ADSInterstitialType) override { return false; }
    void ShowOrSkipInterstitial(ADSInterstitialType) override {}
    void ShowBanner() override { _log.Write("ShowBanner"); }
    void HideBanner() override { _log.Write("HideBanner"); }

private:
    CallLog& _log;
};

class FakeNotifications final : public INotifications {
public:
    explicit FakeNotifications(CallLog& log) : _log(log) {}
    bool NeedToShowActivationDialog() override { return false; }
    void ActivateNotifications() override { _log.Write("ActivateNotifications"); }
    // The delay is written as a number, so a test can compare the computed value: 82800 gives
    // "ScheduleDailyNotification(82800)".
    void ScheduleDailyNotification(int s) override { _log.Write("ScheduleDailyNotification(" + std::to_string(s) + ")"); }
    void ScheduleGiftNotification(int) override {}

private:
    CallLog& _log;
};

// Signing in succeeds, yet IsSignIn() stays false and CanShowSignOffer() stays true, so the
// answers do not depend on what a test did before.
class FakeLeaderBoard final : public ILeaderBoard {
public:
    explicit FakeLeaderBoard(CallLog& log) : _log(log) {}
    engine::Routine InitAsync() override { co_return; }
    void Init() override {}
    bool IsSupported() override { return true; }
    bool IsSignIn() override { return false; }
    // The entry is written before the callback, which runs at once, so whatever done logs comes
    // after "SignIn". An empty done would throw std::bad_function_call.
    void SignIn(std::function<void(bool)> done) override {
        _log.Write("SignIn");
        done(true);
    }
    void SendScore(std::int64_t, LeaderBoard) override {}
    void OpenLeaderBoard(LeaderBoard) override {}
    bool CanShowSignOffer() override { return true; }

private:
    CallLog& _log;
};

class FakeDailyBonus final : public IDailyBonus {
public:
    explicit FakeDailyBonus(CallLog& log) : _log(log) {}
    bool RewardIsReady() override { return ready; }
    // Logs the attempt even when no reward is ready, so a count of these entries tells how often
    // the UI asked, not how often a bonus was shown.
    bool TryToShowDailyBonus() override {
        _log.Write("TryToShowDailyBonus");
        return ready;
    }
    bool ready = false;

private:
    CallLog& _log;
};

class FakeTutorial final : public FingerTutorial {
public:
    explicit FakeTutorial(CallLog& log) : _log(log) {}
    void ShowTutorial() override { _log.Write("ShowTutorial"); }
    void HideTutorial() override { _log.Write("HideTutorial"); }
    void StartTimerForTutorial() override { _log.Write("StartTimerForTutorial"); }

private:
    CallLog& _log;
};

// A page that writes its hooks into the log with the frame they ran in.
class Page : public Panel {
public:
    Page(CallLog& log, bool dimmed, AnalyticsScreen screen = AnalyticsScreen::NotSetName) : _log(log) {
        _haveBlackBackground = dimmed;
        _analyticsScreen = screen;
    }
    // The base hook runs first, so anything it logs comes before this page's own entry.
    void OnPush(bool permanently) override {
        Panel::OnPush(permanently);
        Write("push");
    }
    void OnHide(bool permanently) override {
        Panel::OnHide(permanently);
        Write("hide");
    }
    // Here the entry comes before the base handling, so a reaction such as "TryToShowDailyBonus"
    // follows the "back" entry that caused it. It carries no frame number, which lets tests
    // compare the text exactly.
    void OnBackKeyPressed() override {
        _log.Write("back " + ClassName());
        Panel::OnBackKeyPressed();
    }

private:
    // Gives entries such as "push PageB @12", with the frame that Frame() stored in the log.
    void Write(const char* what) { _log.Write(std::string(what) + " " + ClassName() + " @" + std::to_string(_log.frame)); }
    CallLog& _log;
};

class PageA final : public Page {
public:
    explicit PageA(CallLog& log) : Page(log, false, AnalyticsScreen::Main) {}
};
// Dimmed, with the banner and the finger hint.
class PageB final : public Page {
public:
    explicit PageB(CallLog& log) : Page(log, true, AnalyticsScreen::Win) {
        haveBottomBanner = true;
        haveFingerTutorial = true;
    }
};
// Plain pages without banner or finger hint. PageC and PageD differ in the dimmed background
// alone, and both keep the NotSetName screen.
class PageC final : public Page {
public:
    explicit PageC(CallLog& log) : Page(log, false) {}
};
class PageD final : public Page {
public:
    explicit PageD(CallLog& log) : Page(log, true) {}
};
// Named as the game's deck panel, which the notification popup and the deck button push.
class DeckPanel final : public Page {
public:
    explicit DeckPanel(CallLog& log) : Page(log, false, AnalyticsScreen::Deck) {}
};

// A scene with a UIController over PageA (the default), PageB, PageC, PageD, DeckPanel and the
// Popup, in the headless game (fixed 60 Hz clock, headless UI, pointer input).
class StackTest : public testing::Test {
protected:
    static constexpr int kHideFrames = 9;    // 0.15 s at 60 frames a second

    explicit StackTest(std::string defaultPanel = "PageA") {
        services.game = std::make_unique<FakeGame>(log);
        services.analytics = testing_support::AnalyticsInto([this](const platform::AnalyticsRecord& record) {
            if (record.event.name == "Open screen")
                log.Write("OpenSceen(" + record.event.params["screen"].get<std::string>() + ")");
            if (record.event.name == "Allow notification popup button click")
                log.Write(record.event.params["Enabled"].get<bool>() ? "AllowNotifications(true)" : "AllowNotifications(false)");
        });
        services.ads = std::make_unique<FakeAds>(log);
        services.notifications = std::make_unique<FakeNotifications>(log);
        services.leaderBoard = std::make_unique<FakeLeaderBoard>(log);
        services.dailyBonus = std::make_unique<FakeDailyBonus>(log);
        services.localisation->LoadTable("en", R"({"terms": {"BUTTON_YES": "YES", "BUTTON_NO": "NO",
            "BUTTON_PLAY": "PLAY", "LABEL_QUIT_GAME_POPUP": "Leave?", "LABEL_NOTIFICATIONS_POPUP": "Remind you?",
            "GAME_CENTRE_SUBMIT_REQUEST": "Sign in?"}})");
        services.localisation->SetLanguage("en");
        world.Open("UI", [this, defaultPanel](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateObject("UI");
            controller = &root.AddComponent<UIController>();
            controller->Connect(services);
            controller->defaultPanel = defaultPanel;
            controller->topPanels.tutorial = &tutorial;
            a = &root.CreateChild("A").AddComponent<PageA>(log);
            b = &root.CreateChild("B").AddComponent<PageB>(log);
            c = &root.CreateChild("C").AddComponent<PageC>(log);
            d = &root.CreateChild("D").AddComponent<PageD>(log);
            deck = &root.CreateChild("Deck").AddComponent<DeckPanel>(log);
            popup = &root.CreateChild("Popup").AddComponent<Popup>();
            engine::SceneObject& play = root.Find("A")->CreateChild("PlayButton");
            playButton = &play.AddComponent<UIAction>();
            playButton->action = UIAction::PanelAction::Play;
            playButton->label = "BUTTON_PLAY";
            playButton->rect = engine::ui::Rect::FromSize({500, 400}, {280, 100});
        });
    }

    void Frame() {
        log.frame = world.Engine().GetTime().FrameCount() + 1;   // hooks of this frame say so
        world.Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    std::vector<const Panel*> StackNow() const { return {controller->Stack().begin(), controller->Stack().end()}; }

    CallLog log;
    FakeTutorial tutorial{log};
    testing_support::HeadlessGame world;   // after the log its fakes write to
    GameServices& services = world.services;
    // Filled by the OpenScene callback. The objects belong to the scene, so the fixture does not
    // delete them.
    UIController* controller = nullptr;
    PageA* a = nullptr;
    PageB* b = nullptr;
    PageC* c = nullptr;
    PageD* d = nullptr;
    DeckPanel* deck = nullptr;
    Popup* popup = nullptr;
    UIAction* playButton = nullptr;
};
