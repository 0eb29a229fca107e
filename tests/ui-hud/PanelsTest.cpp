// The start page and the in-game panel over a steered match: what they show, which buttons
// they draw, and what their buttons and steps ask of the game and the services.

#include "HudFixture.h"
#include "support/GameSounds.h"
#include "meta/DateTimeWrapper.h"
#include "platform/WallClock.h"
#include "support/LogCapture.h"

namespace {

// Checks the start page and the HUD through the `HudTest` fixture. A test calls `Open`, sets the
// fakes, brings a panel up with `Show` and then compares texts, tap targets and recorded calls.
// The order matters: `Open` creates the fakes, so they can be set only after it, while a text
// table must be there before it. Rules with several outcomes are tables of cases, run through a
// fixture that adds a parameter to `HudTest`.
constexpr std::int64_t kHour = 3600 * platform::kTicksPerSecond;
constexpr std::int64_t kNow = 638'000'000'000'000'000;   // a day in 2022

TEST_F(HudTest, ANewPlayerIsSentFromTheStartPageStraightToTheHardTutorial) {
    Open();
    match->profile.system.__set_tutorialIsFinished(false);
    Show(play);
    Frames(kTransitionFrames);
    EXPECT_EQ(controller->TopPanel(), hardTutorial);
    EXPECT_FALSE(play->Animator().GetBool(engine::ui::kIsShow)) << "the start page's own show never played";
}

TEST_F(HudTest, TheStartPageShowsTheLevelsCityCardRebindsTheBallsAndPlays) {
    englishTerms = (R"({"terms": {"LABEL_MAKE": "MAKE {CITY_GOAL_DIGITS}", "CITY_OLD_TOWN": "Old Town"}})");
    Open("PlayPanel");
    Frames(kTransitionFrames);
    ASSERT_EQ(controller->TopPanel(), play);
    EXPECT_EQ(play->LevelInfo().NameText(), "Old Town");
    EXPECT_EQ(play->LevelInfo().GoalText(), "MAKE 120$");
    EXPECT_EQ(std::count(match->calls.begin(), match->calls.end(), "UpdateBalls"), 1);
    Press("Play");
    EXPECT_EQ(Count("Play"), 1u);
}

// The scene has four navigation buttons but no deck or market panel, so two of them must be
// missing from the tap targets.
TEST_F(HudTest, AButtonWhosePanelTheSceneLacksIsNotDrawn) {
    Open("PlayPanel");
    Frames(kTransitionFrames);
    EXPECT_NE(Target("Play"), nullptr);
    EXPECT_NE(Target("SettingsPanel"), nullptr);
    EXPECT_EQ(Target("DeckPanel"), nullptr);
    EXPECT_EQ(Target("MarketPanel"), nullptr);
    EXPECT_EQ(Target("_questsButton"), nullptr) << "no quest panel in this scene, though quests are open";
}

// `heard` is the complete expected record, in order, so an extra or misplaced call fails the case
// too.
struct BoardCase {
    const char* name;
    bool signedIn;
    bool signInSucceeds;
    Heard heard;
};
// GoogleTest finds this by its name and signature and prints the case's name in failures in place
// of the raw bytes.
void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

// Adds only the parameter interface, since `HudTest` already brings `testing::Test` and a second
// copy of that base would be ambiguous.
class LeaderBoardButton : public HudTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(LeaderBoardButton, OpensTheBoardSigningInFirstWhenNeeded) {
    const BoardCase& c = GetParam();
    Open();
    leaderBoard->signedIn = c.signedIn;
    leaderBoard->signInSucceeds = c.signInSucceeds;
    Show(play);
    // Drops what opening the page recorded, so the comparison covers the press alone.
    heard.clear();
    Press("_leaderBoardButton");
    EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    SignIn, LeaderBoardButton,
    testing::Values(BoardCase{"SignedIn", true, false, {"OpenLeaderBoard", "LeaderboardsShowTrying Succes=true"}},
                    BoardCase{"SignsIn", false, true, {"SignIn", "OpenLeaderBoard", "LeaderboardsShowTrying Succes=true"}},
                    BoardCase{"SignInFails", false, false, {"SignIn", "LeaderboardsShowTrying Succes=false"}}),
    [](const testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, TheLeaderBoardButtonShowsOnlyWhereThePlatformHasABoard) {
    Open();
    leaderBoard->supported = false;
    Show(play);
    EXPECT_EQ(Target("_leaderBoardButton"), nullptr);
}

struct QuestsCase {
    const char* name;
    bool questsAvailable;
    bool dailyBonusButton;   // CanShowDailyBonusButtonOnPlayPanel
    bool shown;
};
void PrintTo(const QuestsCase& c, std::ostream* out) { *out << c.name; }

class QuestsButton : public HudTest, public testing::WithParamInterface<QuestsCase> {};

TEST_P(QuestsButton, ShowsOnlyWhenQuestsAreOpenAndTheStartPageMayOfferThem) {
    const QuestsCase& c = GetParam();
    Open("", true);
    quests->available = c.questsAvailable;
    match->dailyBonusButton = c.dailyBonusButton;
    Show(play);
    EXPECT_EQ(play->QuestsButtonShown(), c.shown);
    EXPECT_EQ(Target("_questsButton") != nullptr, c.shown);
    if (!c.shown) return;
    Press("_questsButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(controller->TopPanel()->ClassName(), "QuestPanel");
}

INSTANTIATE_TEST_SUITE_P(Rules, QuestsButton,
                         testing::Values(QuestsCase{"Both", true, true, true},
                                         QuestsCase{"NoQuests", false, true, false},
                                         QuestsCase{"TooEarlyInTheGame", true, false, false}),
                         [](const testing::TestParamInfo<QuestsCase>& info) { return std::string(info.param.name); });

struct RateCase {
    const char* name;
    // How far the stored show time lies in the past; a negative value puts it in the future.
    std::int64_t nextShowBeforeNow;   // ticks
    int shows;                        // over five wins
};
void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class RatePrompt : public HudTest, public testing::WithParamInterface<RateCase> {};

TEST_P(RatePrompt, ComesBackAfterEachWinTwelveHoursOnUntilCaughtUpOrAtItsMaximum) {
    const RateCase& c = GetParam();
    platform::ManualWallClock clock(kNow);
    ScopedWallClock installed(clock);
    Open();
    match->profile.system.__set_nextRateUSShowTime(kNow - c.nextShowBeforeNow);
    Show(play);
    EXPECT_EQ(Count("RateUS"), 0u) << "no win yet";
    for (int win = 0; win < 5; ++win) {
        Show(hud);
        match->needShowRateUS = true;
        Show(play);
        EXPECT_FALSE(match->needShowRateUS) << "the start page clears the flag";
    }
    EXPECT_EQ(Count("RateUS"), static_cast<std::size_t>(c.shows));
    EXPECT_EQ(Count("RateUSShow"), static_cast<std::size_t>(c.shows));
    EXPECT_EQ(Count("SaveProfile"), static_cast<std::size_t>(c.shows));
    EXPECT_EQ(match->profile.system.rateUSShowedCount, c.shows);
    EXPECT_EQ(match->profile.system.nextRateUSShowTime, kNow - c.nextShowBeforeNow + c.shows * 12 * kHour)
        << "moved on from its previous value, not from now";
}

INSTANTIATE_TEST_SUITE_P(Cadence, RatePrompt,
                         testing::Values(RateCase{"FiveDaysBackStopsAtTheMaximumOfThree", 120 * kHour, 3},
                                         RateCase{"TwentyHoursBackStopsOnceCaughtUp", 20 * kHour, 2},
                                         RateCase{"InTheFutureNeverShows", -kHour, 0}),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, TheBallIconChangesOnTheFirstFrameToABallOtherThanTheLastOne) {
    Open();
    // The first two draws repeat the starter ball, so the icon has to draw again until the third
    // gives a different one.
    match->randomBalls = {profile::BallType::Ball01_Starter, profile::BallType::Ball01_Starter,
                          profile::BallType::Ball05_Blue};
    // Starts after `Open`, so only lines logged from here on are counted.
    testing_support::LogCapture log;
    Show(play);
    EXPECT_EQ(play->BallIcon(), profile::BallType::Ball05_Blue);
    EXPECT_EQ(play->BallIconSprite(), match->GetBallSprite(profile::BallType::Ball05_Blue));
    EXPECT_FALSE(ui->Sprites().Has(play->BallIconSprite())) << "this icon is never painted here";
    EXPECT_EQ(log.Count("missing texture"), 0u) << "an icon still being painted is no fault: " << log.Text();

    // Every draw now gives the ball already shown, so the page must stop drawing at some point and
    // keep it.
    match->randomBalls = {profile::BallType::Ball05_Blue};   // a deck of one ball cannot change it
    Show(hud);
    Show(play);
    EXPECT_EQ(play->BallIcon(), profile::BallType::Ball05_Blue);
}

class BackKey : public HudTest, public testing::WithParamInterface<const char*> {};

TEST_P(BackKey, AsksWhetherToQuitTheGame) {
    Open();
    // Both branches are cast to `Panel*` because the two panel types have no common pointer type
    // for the conditional to pick.
    Show(std::string_view(GetParam()) == "PlayPanel" ? static_cast<Panel*>(play) : static_cast<Panel*>(hud));
    controller->OnBackKey();
    // The popup is looked for one frame after the key.
    Frame();
    ASSERT_NE(controller->ActivePopup(), nullptr);
    controller->ActivePopup()->PressOk();
    EXPECT_EQ(Count("ApplicationQuit"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Panels, BackKey, testing::Values("PlayPanel", "HUDPanel"));

// The bar moves from 0.9 to 1.0 in equal steps of 0.01: 0.91 after the first frame, 0.99 after
// eight more, and full on the tenth. The text doesn't wait for the bar and reads "10$" at once.
TEST_F(HudTest, AScoreReachingTheTargetReadsInDollarsAndFillsTheBarInTenFrames) {
    Open();
    match->card = FakeMatch::Card(5, 7, 10);
    match->points = 9;
    Show(hud);
    EXPECT_EQ(Count("ScheduleGiftNotification"), 1u) << "the gift reminder is set whenever the HUD opens";
    EXPECT_EQ(hud->ScoreText(), "9$");
    EXPECT_FLOAT_EQ(hud->LevelProgress().SliderValue(), 0.9f);
    match->points = 10;
    Frame();
    EXPECT_EQ(hud->ScoreText(), "10$");
    EXPECT_NEAR(hud->LevelProgress().SliderValue(), 0.91f, 1e-5f);
    Frames(8);
    EXPECT_LT(hud->LevelProgress().SliderValue(), 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(hud->LevelProgress().SliderValue(), 1.0f);
}

struct SkipCase {
    const char* name;
    bool active;   // IsInGameSkipButtonActive
    bool video;    // an InGameSkip video is available
    bool shown;
};
void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }

class SkipButton : public HudTest, public testing::WithParamInterface<SkipCase> {};

// Checks the panel's own answer and the tap target together, so the two can't drift apart.
TEST_P(SkipButton, ShowsOnlyWhileTheGameAllowsItAndAVideoIsThere) {
    const SkipCase& c = GetParam();
    Open();
    match->skipButtonActive = c.active;
    ads->skipVideo = c.video;
    Show(hud);
    EXPECT_EQ(hud->SkipButtonShown(), c.shown);
    EXPECT_EQ(Target("_skipButton") != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rules, SkipButton,
                         testing::Values(SkipCase{"ActiveWithAVideo", true, true, true},
                                         SkipCase{"NotActive", false, true, false},
                                         SkipCase{"NoVideo", true, false, false}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, TheSkipButtonWorksOnlyWhileAimingAndSkipsTheRingOnlyForAFinishedVideo) {
    Open();
    match->skipButtonActive = true;
    // Set before the HUD opens, so the button is drawn but disabled; that is why `Press` still
    // finds it and only the missing "Show InGameSkip" proves the tap was ignored.
    match->state = MatchState::Shoot;
    Show(hud);
    ASSERT_NE(Target("_skipButton"), nullptr);
    EXPECT_FALSE(Target("_skipButton")->enabled) << "a ball in flight";
    Press("_skipButton");
    EXPECT_EQ(Count("Show InGameSkip"), 0u);

    match->state = MatchState::Aim;
    Frame();
    EXPECT_TRUE(Target("_skipButton")->enabled);
    // Each round must be answered before the next press, as the fake keeps one callback. Both
    // rounds show a video and log a click, but neither may reach the match.
    for (const ADSShowResult result : {ADSShowResult::Skipped, ADSShowResult::Failed}) {
        Press("_skipButton");
        ads->Answer(result);
    }
    EXPECT_EQ(Count("Show InGameSkip"), 2u);
    EXPECT_EQ(Count("InGameSkipClick"), 2u);
    EXPECT_TRUE(match->calls.empty()) << "no skip without a finished video";

    Press("_skipButton");
    // Changed while the video is pending, so the check made after the answer finds none left and
    // hides the button.
    ads->skipVideo = false;   // that was the last video for now
    ads->Answer(ADSShowResult::Finished);
    // Compares the whole list, so the ring is skipped once and nothing else is asked of the match.
    EXPECT_EQ(match->calls, std::vector<std::string>{"SkipRing"});
    EXPECT_FALSE(hud->SkipButtonShown()) << "checked again after the video";
}

TEST_F(HudTest, TheTapHintShowsANewPlayerWhereTheFingerWentDownOnceTheHudHasSettled) {
    Open();
    match->profile.system.__set_tutorialIsFinished(false);
    match->showAim = true;
    match->dragStart = {300.0f, 500.0f};
    controller->PushPanel("HUDPanel");
    Frames(10);   // the HUD is shown at about 0.15 s: its hint waits another 0.25 s
    EXPECT_FALSE(hud->TapPointShown());
    Frames(20);
    EXPECT_TRUE(hud->TapPointShown());
    EXPECT_EQ(hud->TapPointPosition(), glm::vec2(300.0f, 500.0f));
    match->showAim = false;
    Frame();
    EXPECT_FALSE(hud->TapPointShown());
    match->profile.system.__set_tutorialIsFinished(true);
    match->showAim = true;
    Frame();
    EXPECT_FALSE(hud->TapPointShown()) << "not for a player who finished the tutorial";
}

TEST_F(HudTest, TheHudLeavesThePointerToThePlayAreaOutsideItsButton) {
    Open();
    match->skipButtonActive = true;
    Show(hud);
    for (const glm::vec2 at : {glm::vec2(640.0f, 400.0f), HUDPanel::ScoreRect().Center(), glm::vec2(200.0f, 650.0f)}) {
        world.Pointer(engine::PointerAction::Down, at);
        Frame();
        EXPECT_FALSE(ui->PointerCaptured()) << at.x << ", " << at.y;
        world.Pointer(engine::PointerAction::Up, at);
        Frame();
    }
    world.Pointer(engine::PointerAction::Down, Target("_skipButton")->screenRect.Center());
    Frame();
    EXPECT_TRUE(ui->PointerCaptured()) << "its button takes it";
}

} // namespace

namespace {

TEST_F(HudTest, PointsComingInRingTheCoinsAndAScoreStartingOverIsSilent) {
    testing_support::RecordedAudio audio;
    world.Engine().SetAudio(audio.system.get());
    Open();
    match->points = 4;
    Show(hud);
    EXPECT_EQ(audio.Count("Coins"), 0) << "the score the HUD opens on is no gain";
    match->points = 10;
    Frame();
    EXPECT_EQ(audio.Count("Coins"), 1);
    match->points = 0;   // the level starts over
    Frame();
    EXPECT_EQ(audio.Count("Coins"), 1);
    match->points = 3;
    Frame();
    EXPECT_EQ(audio.Count("Coins"), 2);
    world.Engine().SetAudio(nullptr);
}

} // namespace
