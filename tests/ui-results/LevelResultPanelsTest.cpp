#include "ResultsFixture.h"

#include "services/LeaderBoardController.h"
#include "support/ScriptedLeaderBoard.h"

namespace {

// Adds nothing to the fixture; it gives the win tests a suite name of their own.
struct WinPanelTest : ResultsTest {};

// A leaderboard that may or may not offer the sign-in.
class OfferingLeaderBoard final : public ILeaderBoard {
public:
    explicit OfferingLeaderBoard(bool offer) : _offer(offer) {}
    // co_return makes this a coroutine with nothing to wait for.
    engine::Routine InitAsync() override { co_return; }
    void Init() override {}
    bool IsSupported() override { return true; }
    bool IsSignIn() override { return false; }
    void SignIn(std::function<void(bool)>) override {}
    void SendScore(std::int64_t, LeaderBoard) override {}
    void OpenLeaderBoard(LeaderBoard) override {}
    // The one answer a test can vary; the player counts as signed out either way.
    bool CanShowSignOffer() override { return _offer; }

private:
    bool _offer;
};
struct LosePanelTest : ResultsTest {};

TEST_F(WinPanelTest, NextStartsTheNextLevelAndShowsTheStartPanel) {
    Show(win);
    Seconds(0.5f);
    Tap("_nextButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(calls, std::vector<std::string>{"NextLevel"});
    EXPECT_EQ(TopName(), "PlayPanel");
}

TEST_F(WinPanelTest, TheScoreAndBarShowThePointsOnceTheCardIsIn) {
    Show(win);
    EXPECT_EQ(win->ScoreText(), "0$/10$");
    EXPECT_EQ(win->Bar().SliderValue(), 0.0f);
    Seconds(WinPanel::kCityInfoShownAt + 0.02f);
    EXPECT_EQ(win->ScoreText(), "7$/10$");
    // 7 of 10 is 0.7. current holds the target at once while the slider still climbs, and the ten
    // frames below cover the rest of its steps.
    EXPECT_FLOAT_EQ(win->Bar().current, 0.7f);
    EXPECT_LT(win->Bar().SliderValue(), 0.7f) << "the bar fills over a few frames";
    Frames(10);
    EXPECT_FLOAT_EQ(win->Bar().SliderValue(), 0.7f);
}

TEST_F(WinPanelTest, TheNextCityCardMovesOnOneLevelAfterTheDelay) {
    Show(win);
    ASSERT_TRUE(win->NextLevelCard());
    EXPECT_EQ(win->NextLevelCard()->levelIndex, 7);
    EXPECT_EQ(win->NextLevelInfo().GoalText(), "MAKE 15$");
    const LevelsGroupProgress& group = *win->NextLevelInfo()._levelGroupProgress;
    // The strip starts at this level, 6 in the group 5..10: one of five.
    EXPECT_EQ(group._cityPinFrom.Label(), "5");
    EXPECT_EQ(group._cityPinTo.Label(), "10");
    EXPECT_EQ(group._cityPinProgress.Label(), "6");
    EXPECT_FLOAT_EQ(group._progressBar.SliderValue(), 0.2f);
    // Stops 0.1 s short of the delay, so the strip must still show the old level. The next wait
    // covers that rest and the bar's animation: level 7 in 5 to 10 is 2/5, or 0.4.
    Seconds(WinPanel::kLevelUpDelay - 0.1f);
    EXPECT_FLOAT_EQ(group._progressBar.SliderValue(), 0.2f);
    Seconds(0.1f + 12 * kFrame);
    EXPECT_EQ(group._cityPinProgress.Label(), "7");
    EXPECT_FLOAT_EQ(group._progressBar.SliderValue(), 0.4f);
}

// Only the last level of a city (a group of levels) clears the city.
TEST_F(WinPanelTest, TheTitleSaysCityClearedOnlyWhenTheNextLevelIsInAnotherCity) {
    struct Case {
        int levelIndex;
        const char* title;
    };
    // The fixture's groups are of five (5..9, 10..14): level 6 is followed by 7 of the same city,
    // 9 by 10 of the next.
    for (const Case& c : {Case{6, "LEVEL CLEARED!"}, Case{9, "CITY CLEARED!"}}) {
        SCOPED_TRACE(c.levelIndex);
        match->levelIndex = c.levelIndex;
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(win);
        EXPECT_EQ(controller->Translate(win->TitleTerm()), c.title);
    }
}

TEST_F(WinPanelTest, TheConfettiBringsTheSignInOfferOnlyWhenTheLeaderboardAsks) {
    for (const bool offer : {false, true}) {
        SCOPED_TRACE(offer);
        services.leaderBoard = std::make_unique<OfferingLeaderBoard>(offer);
        // Puts another panel on top first, so that the win panel is shown anew on the second pass
        // and its timed steps start over.
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(win);
        EXPECT_EQ(controller->ActivePopup(), nullptr);
        Seconds(WinPanel::kParticlesAt + 0.05f);
        EXPECT_EQ(controller->ActivePopup() != nullptr, offer);
        if (controller->ActivePopup()) controller->PopPopup(true);
    }
}

TEST_F(WinPanelTest, TheLeaderboardOffersTheSignInOnlyWithAProviderThatMay) {
    testing_support::PlainLeaderBoardSettings settings;
    settings.canShowSignOffer = true;   // the player's answers allow it
    for (const bool providerOffers : {false, true}) {
        SCOPED_TRACE(providerOffers);
        auto provider = std::make_unique<testing_support::ScriptedLeaderBoardProvider>();
        provider->offers = providerOffers;
        auto board = std::make_unique<LeaderBoardController>(&world.Engine(), std::move(provider));
        board->SetSettingsProvider(&settings);
        services.leaderBoard = std::move(board);
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(win);
        Seconds(WinPanel::kParticlesAt + 0.05f);
        EXPECT_EQ(controller->ActivePopup() != nullptr, providerOffers);
        if (controller->ActivePopup()) controller->PopPopup(true);
    }
}

TEST_F(LosePanelTest, RestartStartsTheLevelOverFromTheStartPanel) {
    Show(lose);
    Seconds(LosePanel::kCityInfoShownAt + 0.1f);
    EXPECT_EQ(lose->ScoreText(), "7$/10$");
    Tap("_buttonRestart");
    EXPECT_EQ(calls, std::vector<std::string>{"Restart(true)"});
}

// The dev scenes show the panels without a match: a card with no level, nothing breaks, and
// the buttons still lead on.
TEST_F(ResultsTest, EveryResultPanelWorksWithoutAMatch) {
    // services lets go of the match, so the fixture's plain pointer is cleared with it and cannot
    // dangle.
    services.match.reset();
    match = nullptr;
    // skip has to stay last: the checks after the loop read its text and tap its button while it
    // is on top.
    for (Panel* panel : std::initializer_list<Panel*>{win, lose, continuePanel, skip}) {
        SCOPED_TRACE(panel->ClassName());
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(panel);
        // Long enough for delayed steps to come due while there is no match to ask.
        Seconds(3.0f);
        EXPECT_EQ(TopName(), panel->ClassName());
    }
    EXPECT_EQ(skip->LevelProgressionText(), "0$/0$");
    Tap("_skipADSButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(TopName(), "LosePanel");
    Seconds(1.0f);
    Tap("_buttonRestart");
    EXPECT_EQ(calls, std::vector<std::string>{"Restart(true)"});
}

} // namespace
