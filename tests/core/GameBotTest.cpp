// The bot's choices on each screen, from the buttons a UI frame named, and the way it presses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameBot.h"

namespace {

using engine::ui::Rect;
using engine::ui::TapTarget;
using Kind = GameBot::Move::Kind;

// The targets share one rectangle, so in the choice test only the name, the enabled flag and the
// layer can make a difference.
TapTarget Target(std::string name, bool enabled = true, int layer = 0) {
    return {std::move(name), Rect::FromCenter({640.0f, 500.0f}, {200.0f, 80.0f}), enabled, layer};
}

struct ScreenCase {
    const char* what;
    std::string panel;
    std::vector<TapTarget> targets;
    GameBot::Move expected;
    bool popup = false;
    bool waiting = false;
    bool skipHoop = false;
    bool hasPanels = true;
    bool visitLeaderBoard = false;
};

GameBot::Move Tap(const char* name) { return {Kind::Tap, name}; }
// A default Move stands for doing nothing this frame.
const GameBot::Move kWait{};
const GameBot::Move kThrow{Kind::Throw, {}};

TEST(GameBot, ChoosesTheButtonAPlayerWouldPressOnEachScreen) {
    const std::vector<ScreenCase> cases = {
        {"consent: the toggle first", "GDPRPanel", {Target("_acceptToggle"), Target("_okButton", false)}, Tap("_acceptToggle")},
        {"consent: then OK", "GDPRPanel", {Target("_acceptToggle"), Target("_okButton")}, Tap("_okButton")},
        {"hard tutorial: not yet pressable", "PanelHardTutorial", {Target("_missClickButton", false)}, kWait},
        {"hard tutorial: got it, not the miss-click", "PanelHardTutorial",
         {Target("_gotItButton"), Target("_missClickButton")}, Tap("_gotItButton")},
        {"start page", "PlayPanel", {Target("_questsButton"), Target("Play"), Target("SettingsPanel")}, Tap("Play")},
        {"in game: throws, never the skip button", "HUDPanel", {Target("_skipButton")}, kThrow},
        {"no panels at all: throws", "", {}, kThrow, false, false, false, false},
        {"a panel still on its way: waits", "HUDPanel", {}, kWait, false, true},
        {"win", "WinPanel", {Target("_nextButton")}, Tap("_nextButton")},
        {"lose", "LosePanel", {Target("_buttonRestart")}, Tap("_buttonRestart")},
        {"continue: the video, not no-thanks", "ContinuePanel",
         {Target("_skipADSButton"), Target("_countdownZoneButton"), Target("_wathcADSButton")}, Tap("_wathcADSButton")},
        {"skip panel: continue", "SkipPanel",
         {Target("_skipForAdButton"), Target("_wathcADSButton"), Target("_skipADSButton")}, Tap("_wathcADSButton")},
        {"skip panel: skip the hoop when chosen", "SkipPanel",
         {Target("_skipForAdButton"), Target("_wathcADSButton")}, Tap("_skipForAdButton"), false, false, true},
        {"skip panel: continue when the skip button is hidden", "SkipPanel", {Target("_wathcADSButton")},
         Tap("_wathcADSButton"), false, false, true},
        {"skip panel: skip the hoop when the continue group is hidden", "SkipPanel", {Target("_skipForAdButton")},
         Tap("_skipForAdButton")},
        {"a quit popup is cancelled", "HUDPanel",
         {Target("_skipButton"), Target("_okButton", true, 1), Target("_cancelButton", true, 1)}, Tap("_cancelButton"), true},
        {"a popup with one button: OK", "PlayPanel", {Target("Play"), Target("_okButton", true, 1)}, Tap("_okButton"), true},
        {"a popup covers the panel's buttons", "PlayPanel", {Target("Play")}, kWait, true},
        {"settings: close", "SettingsPanel", {Target("_toggleVibration"), Target("_closeButton")}, Tap("_closeButton")},
        {"an ad counting down: nothing, not even the panel under it", "ContinuePanel",
         {Target("_wathcADSButton"), Target("AdClose", false, 1)}, kWait},
        {"an ad over the game: no throw", "HUDPanel", {Target("AdClose", false, 1)}, kWait},
        {"an ad at the end of its count-down: closed", "ContinuePanel",
         {Target("_wathcADSButton"), Target("AdClose", true, 1)}, Tap("AdClose")},
        {"a disabled button is not pressed", "LosePanel", {Target("_buttonRestart", false)}, kWait},
        {"a button under a modal layer is not pressed", "WinPanel", {Target("_nextButton"), Target("Card", true, 1)}, kWait},
        {"a panel with no known move: waits", "RoulettePanel", {Target("Spin")}, kWait},
        {"rating prompt: the fifth star first", "RatePromptPanel",
         {Target("_star1"), Target("_star5"), Target("_rateButton", false), Target("_laterButton")}, Tap("_star5")},
        {"rating prompt: then rate", "RatePromptPanel", {Target("_star5"), Target("_rateButton")}, Tap("_rateButton")},
        {"start page: the leaderboard the first time", "PlayPanel", {Target("Play"), Target("_leaderBoardButton")},
         Tap("_leaderBoardButton"), false, false, false, true, true},
        {"start page: Play when the board has no button", "PlayPanel", {Target("Play")}, Tap("Play"), false, false, false, true, true},
        {"leaderboard sign-in: sign in", "LeaderBoardSignInPanel", {Target("_cancelButton"), Target("_signInButton")},
         Tap("_signInButton")},
        {"leaderboard: close", "LeaderBoardPanel", {Target("_closeButton")}, Tap("_closeButton")},
    };
    for (const ScreenCase& c : cases) {
        BotScreen screen;
        screen.hasPanels = c.hasPanels;
        screen.topPanel = c.panel;
        screen.popupShown = c.popup;
        screen.panelWaiting = c.waiting;
        screen.targets = &c.targets;
        EXPECT_EQ(GameBot::Choose(screen, c.skipHoop, c.visitLeaderBoard), c.expected) << c.what;
    }
}

// The bot on a fixed screen, frame after frame.
struct Pressing {
    // Each test has to point screen.targets at this vector itself. The screen holds the vector's
    // address, so giving it new contents later needs no rewiring.
    std::vector<TapTarget> targets;
    BotScreen screen;
    GameBot bot;
    explicit Pressing(GameBot::Options options) : bot(options) { screen.hasPanels = true; }
    // Starts with an empty list each time, so the result holds just the samples of this one frame.
    std::vector<engine::PointerSample> Frame() {
        std::vector<engine::PointerSample> out;
        bot.Frame(nullptr, screen, engine::ScreenMetrics{}, out);
        return out;
    }
};

TEST(GameBot, PointsAtTheButtonsCentrePixelPressesAndReleasesOnTheNextFramesThenLetsThePanelChange) {
    GameBot::Options options;
    options.settleFrames = 5;
    Pressing run(options);
    run.screen.topPanel = "LosePanel";
    run.targets = {TapTarget{"_buttonRestart", Rect::FromSize({100.5f, 200.25f}, {60.0f, 41.0f}), true, 0}};
    run.screen.targets = &run.targets;
    const glm::vec2 centre{130.0f, 220.0f};   // (130.5, 220.75): the whole pixel a mouse would be on
    EXPECT_TRUE(run.Frame().empty()) << "a button seen for the first time may still be on its way in";
    EXPECT_EQ(run.Frame(), (std::vector<engine::PointerSample>{{engine::PointerAction::Move, centre}}));
    EXPECT_EQ(run.Frame(), (std::vector<engine::PointerSample>{{engine::PointerAction::Down, centre}}));
    EXPECT_EQ(run.Frame(), (std::vector<engine::PointerSample>{{engine::PointerAction::Up, centre}}));
    for (int i = 1; i < options.settleFrames; ++i) EXPECT_TRUE(run.Frame().empty()) << "settling frame " << i;
    EXPECT_EQ(run.Frame().size(), 1u) << "the button is still there: pointed at again";
}

TEST(GameBot, LeavesAButtonThatStillSlidesInOrIsOffTheScreen) {
    Pressing run(GameBot::Options{});
    run.screen.topPanel = "WinPanel";
    run.screen.targets = &run.targets;
    // The button moves 10 units a frame, from 900 to 710. It never rests for two frames running,
    // so the bot must not even point at it.
    for (int frame = 0; frame < 20; ++frame) {
        run.targets = {TapTarget{"_nextButton", Rect::FromCenter({640.0f, 900.0f - 10.0f * frame}, {200.0f, 80.0f})}};
        EXPECT_TRUE(run.Frame().empty()) << "sliding, frame " << frame;
    }
    // Standing still now, with its centre at 760 and its top edge at 720. The press test points at
    // a resting button on the second frame, so five silent frames show that the position holds the
    // bot back, not the motion.
    run.targets = {TapTarget{"_nextButton", Rect::FromCenter({640.0f, 760.0f}, {200.0f, 80.0f})}};
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(run.Frame().empty()) << "below the screen, frame " << frame;
}

}  // namespace
