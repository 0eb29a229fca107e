// The match's other ways on: skipping a ring point, continuing after a miss, what a later miss
// offers by the remote values, and slow motion.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameFixture.h"
#include "core/SceneMatchView.h"
#include "engine/time/Time.h"

namespace {

using game_test::GameFixture;

// What a miss on ring point 1 (the player's second ring point) leads to, by the remote values and
// whether a rewarded video is there. The skip panel needs enough losses on that ring point.
struct MissCase {
    const char* name;
    // A JSON object that replaces all remote values. A key left out makes the game use its own
    // fallback, so "{}" tests the defaults.
    const char* remote;
    bool videoAvailable;
    // Compared with the last panel the game asked for. A restart at once also asks for one, the
    // play panel.
    const char* panel;
    bool restartsAtOnce;
};

class AMissOnTheSecondRingPoint : public testing::TestWithParam<MissCase> {};

TEST_P(AMissOnTheSecondRingPoint, LeadsToTheRestartContinueSkipOrLoseTheRemoteValuesChoose) {
    const MissCase& c = GetParam();
    GameFixture f;
    // The remote values and the video switch are set before the level starts, so they hold for the
    // whole attempt. The goal on ring point 0 then brings the player to index 1, where the miss
    // counts.
    f.remoteValues.Set(nlohmann::json::parse(c.remote));
    f.ads->videoAvailable = c.videoAvailable;
    f.StartLevelAfterTutorial();
    ASSERT_TRUE(f.ScoreAndMoveOn());
    f.Miss();
    EXPECT_EQ(f.game->LastPanelRequested(), c.panel);
    EXPECT_EQ(f.game->RingLoses(1), c.restartsAtOnce ? 0 : 1) << "a restart at once counts no loss";
    if (c.restartsAtOnce) {
        EXPECT_EQ(f.game->Stats().restarts, 1);
        EXPECT_EQ(f.game->CurrentRingPointIndx(), 0);
        EXPECT_EQ(f.game->PointsCount(), 0);
        EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    }
}

// Index 1 is below a minimum of 3, so the first case restarts. With a fail count of 1 a single
// loss is enough for the skip, but only while it is switched on, a video is there and continues
// are left. Switched off, it gives way to the continue; without a video or continues, the lose
// panel comes instead.
INSTANTIATE_TEST_SUITE_P(
    GameFlow, AMissOnTheSecondRingPoint,
    testing::Values(
        MissCase{"BelowTheRestartScreenRingRestartsAtOnce", R"({"MinimalRingNumberToShowRestartScreen": 3})", true,
                 "PlayPanel", true},
        MissCase{"WithAVideoOffersAContinue", "{}", true, "ContinuePanel", false},
        MissCase{"LostOftenEnoughOffersTheSkip", R"({"FailCountToShowSkipPanel": 1})", true, "SkipPanel", false},
        MissCase{"WithTheSkipSwitchedOffOffersAContinue", R"({"FailCountToShowSkipPanel": 1, "ShowSkipPanel": false})",
                 true, "ContinuePanel", false},
        MissCase{"WithoutAVideoShowsTheLosePanel", R"({"FailCountToShowSkipPanel": 1})", false, "LosePanel", false},
        MissCase{"WithNoContinuesAllowedShowsTheLosePanel", R"({"MaxContinueOnOneLevel": 0, "FailCountToShowSkipPanel": 1})",
                 true, "LosePanel", false}),
    [](const testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

TEST(GameFlow, SkippingARingPointMovesOnWithoutPoints) {
    GameFixture f;
    f.StartLevel();
    f.game->SkipRing();
    // The move takes some frames, so the test waits for the index to change before it looks at the
    // state and the ball.
    ASSERT_TRUE(f.RunUntil([&] { return f.game->CurrentRingPointIndx() == 1; }, 200));
    EXPECT_EQ(f.game->PointsCount(), 0);
    EXPECT_EQ(f.game->Stats().goals, 0);
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    EXPECT_LT(glm::distance(f.BallPosition(), f.StandPosition(1)), 1e-3f);
}

TEST(GameFlow, AContinueRetriesTheCurrentRingPointAndKeepsThePoints) {
    GameFixture f;
    f.StartLevel();
    // For the swish speed the strength is 0.6 * 8.235 / 10 - 0.3, about 0.194.
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    ASSERT_TRUE(f.RunUntil([&] { return f.game->CurrentRingPointIndx() == 1; }, 300));
    const int points = f.game->PointsCount();
    f.Frames(2);
    // Strength 0.5 stands for (0.5 + 0.3) * 10 / 0.6, about 13.3 m/s, far above the swish. After
    // five frames, 0.1 s, the continue takes back a ball still under way, with no miss reported.
    f.Throw(0.5f);
    f.Frames(5);
    f.game->Continue();
    EXPECT_EQ(f.game->ContinueUsed(), 1);
    EXPECT_EQ(f.game->CurrentRingPointIndx(), 1);
    EXPECT_EQ(f.game->PointsCount(), points);
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    f.Frames(5);
    EXPECT_LT(glm::distance(f.BallPosition(), f.StandPosition(1)), 1e-3f);
}

// The continue panel's operation taken `max` times on this attempt uses the offers up; the
// restart that follows (the lose panel's) gives them back.
class ContinuesPerAttempt : public testing::TestWithParam<int> {};

TEST_P(ContinuesPerAttempt, AreOfferedAtMostTheRemoteMaximumAndARestartGivesThemBack) {
    const int max = GetParam();
    GameFixture f;
    f.remoteValues.Set({{"MaxContinueOnOneLevel", max}});
    f.StartLevelAfterTutorial();
    ASSERT_TRUE(f.ScoreAndMoveOn());
    // `Continue` is called directly, without a miss before it, so the loss counter of the ring
    // point stays untouched while the offers are used up.
    for (int taken = 0; taken < max; ++taken) f.game->Continue();
    EXPECT_EQ(f.game->ContinueUsed(), max);
    EXPECT_EQ(f.game->Stats().continues, max);
    f.Miss();
    EXPECT_EQ(f.game->LastPanelRequested(), "LosePanel") << "no continue left on this attempt";

    f.game->Restart(true);
    EXPECT_EQ(f.game->ContinueUsed(), 0);
    f.Frames(2);
    // The restart goes back to ring point 0, so a goal is needed to reach index 1 again. The miss
    // there adds to the one from before the restart, which makes two.
    ASSERT_TRUE(f.ScoreAndMoveOn());
    f.Miss();
    EXPECT_EQ(f.game->RingLoses(1), 2) << "the losses of a ring point survive the restart";
    EXPECT_EQ(f.game->LastPanelRequested(), "SkipPanel") << "offered again, as the skip for a second loss";
}

INSTANTIATE_TEST_SUITE_P(GameFlow, ContinuesPerAttempt, testing::Values(1, 2));

// A daily bonus that shows (or not) when asked.
class FixtureDailyBonus final : public IDailyBonus {
public:
    explicit FixtureDailyBonus(bool shows) : _shows(shows) {}
    bool RewardIsReady() override { return _shows; }
    bool TryToShowDailyBonus() override { return _shows; }

private:
    bool _shows;
};

// Which panel a restart from the lose panel opens: the in-game panel during the tutorial, the
// play panel early in the game, else the daily bonus when it shows, the play panel when not.
struct RestartCase {
    const char* name;
    bool tutorialFinished;
    bool secondLevelStarted;
    int currentLevel;
    bool bonusShows;
    const char* panel;   // empty: none (the daily bonus shows instead)
};

class ARestart : public testing::TestWithParam<RestartCase> {};

TEST_P(ARestart, OpensThePanelTheProgressCalls) {
    const RestartCase& c = GetParam();
    GameFixture f;
    f.services.dailyBonus = std::make_unique<FixtureDailyBonus>(c.bonusShows);
    f.StartLevel();
    // Set after the level has started and just before the restart, so these are the values
    // `Restart` decides by.
    f.game->PlayerProfile.system.tutorialIsFinished = c.tutorialFinished;
    f.game->PlayerProfile.system.isSecondLevelFirstTimeStarted = c.secondLevelStarted;
    f.game->PlayerProfile.currentLevel = c.currentLevel;
    // When the daily bonus shows, no panel is requested and the last name stays as it was. An
    // empty `panel` therefore means that nothing may change.
    const std::string before = f.game->LastPanelRequested();
    f.game->Restart(true);
    EXPECT_EQ(f.game->LastPanelRequested(), *c.panel ? std::string(c.panel) : before);
    EXPECT_EQ(f.game->CurrentRingPointIndx(), 0);
    EXPECT_TRUE(Game::isPlaying);
}

// The first two cases have a bonus ready and still open a panel, which shows that the tutorial and
// the early game are checked before the bonus.
INSTANTIATE_TEST_SUITE_P(
    GameFlow, ARestart,
    testing::Values(RestartCase{"DuringTheTutorialOpensTheInGamePanel", false, true, 5, true, "HUDPanel"},
                    RestartCase{"EarlyInTheGameOpensThePlayPanel", true, false, 2, true, "PlayPanel"},
                    RestartCase{"LaterShowsTheDailyBonusWhenItIsReady", true, true, 5, true, ""},
                    RestartCase{"LaterOpensThePlayPanelWithoutADailyBonus", true, false, 3, false, "PlayPanel"}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

struct SkipButtonCase {
    int levelIndex;
    bool remoteSwitch;
    bool active;
};

class TheInGameSkipButton : public testing::TestWithParam<SkipButtonCase> {};

TEST_P(TheInGameSkipButton, IsActiveFromLevelThreeWhenTheRemoteSwitchIsOn) {
    const SkipButtonCase& c = GetParam();
    GameFixture f;
    f.remoteValues.Set({{"InGameSkipButtonActive", c.remoteSwitch}});
    f.StartLevel(c.levelIndex);
    // The view is given nothing from the fixture; it finds the running match by itself.
    EXPECT_EQ(SceneMatchView().IsInGameSkipButtonActive(), c.active);
}

// Levels 2 and 3 lie on either side of the limit. Each inactive case lacks just one of the two
// conditions, so neither is enough alone.
INSTANTIATE_TEST_SUITE_P(GameFlow, TheInGameSkipButton,
                         testing::Values(SkipButtonCase{2, true, false}, SkipButtonCase{3, true, true},
                                         SkipButtonCase{3, false, false}));

TEST(GameFlow, SlowMotionScalesGameTimeAndThePhysicsStepByItsCurveThenRestoresThem) {
    GameFixture f;
    f.StartLevel();
    engine::Time& time = f.test.Engine().GetTime();
    f.game->MakeSlowMotion(engine::Curve::Constant(0.25f), 0.5f);
    f.Frames(2);
    EXPECT_TRUE(f.game->SlowmotionIsPlaying());
    EXPECT_DOUBLE_EQ(time.TimeScale(), 0.25);
    EXPECT_NEAR(time.FixedDeltaTime(), 0.005, 1e-9);
    // A second one replaces the first.
    f.game->MakeSlowMotion(engine::Curve::Constant(0.5f), 0.5f);
    f.Frames(2);
    EXPECT_DOUBLE_EQ(time.TimeScale(), 0.5);
    EXPECT_NEAR(time.FixedDeltaTime(), 0.01, 1e-9) << "scaled from the step before any slow motion";
    f.Frames(30);   // 0.6 s of real time
    EXPECT_FALSE(f.game->SlowmotionIsPlaying());
    EXPECT_DOUBLE_EQ(time.TimeScale(), 1.0);
    EXPECT_NEAR(time.FixedDeltaTime(), 0.02, 1e-9);
}

}  // namespace
