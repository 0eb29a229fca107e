#include "services/LeaderBoardController.h"

#include "services/PlatformLeaderBoardProvider.h"
#include "support/LogCapture.h"
#include "support/ScriptedLeaderBoard.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testing_support::PlainLeaderBoardSettings;
using testing_support::ScriptedLeaderBoardProvider;

// The sign-in panel and the board, answered by the test: a name, or a cancel.
class AnsweringScreens final : public ILeaderBoardScreens {
public:
    void AskSignIn(std::string suggested, std::function<void(std::optional<std::string>)> answer) override {
        ++asked;
        lastSuggestion = suggested;
        answer(name);
    }
    bool OpenBoard(const std::string&) override {
        ++opened;
        return true;
    }
    void FillBoard(const std::optional<platform::LeaderBoardStandings>& standings) override { filled = standings; }

    std::optional<std::string> name = "Ann";
    int asked = 0;
    int opened = 0;
    std::string lastSuggestion;
    std::optional<platform::LeaderBoardStandings> filled;
};

struct ControllerTest : testing::Test {
    // The desktop provider on the local board in `data`.
    std::unique_ptr<LeaderBoardController> DesktopController(std::map<LeaderBoard, std::string> boards = {{LeaderBoard::Main, "top_level"}}) {
        PlatformLeaderBoardProvider::Definition definition;
        definition.service.file = data / platform::DesktopLeaderBoard::kFileName;
        definition.screens = &screens;
        definition.suggestedName = "login";
        definition.boardIds = std::move(boards);
        return std::make_unique<LeaderBoardController>(test.engine.get(),
                                                       std::make_unique<PlatformLeaderBoardProvider>(std::move(definition)));
    }
    std::unique_ptr<LeaderBoardController> ScriptedController() {
        auto owned = std::make_unique<ScriptedLeaderBoardProvider>();
        scripted = owned.get();
        return std::make_unique<LeaderBoardController>(test.engine.get(), std::move(owned));
    }
    void Seconds(double seconds) { test.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    testing_support::TempDir data;
    testing_support::TestEngine test;
    AnsweringScreens screens;
    PlainLeaderBoardSettings settings;
    ScriptedLeaderBoardProvider* scripted = nullptr;
};

TEST_F(ControllerTest, NothingSignsInAtStartUntilThePlayerHasSignedInOnceAndThenEveryStartDoes) {
    {
        auto board = DesktopController();
        board->Init();
        board->SetSettingsProvider(&settings);
        EXPECT_FALSE(board->IsSignIn());
        EXPECT_EQ(screens.asked, 0);
        std::optional<bool> result;
        board->SignIn([&](bool ok) { result = ok; });
        EXPECT_EQ(result, true);
        EXPECT_EQ(screens.asked, 1);
        EXPECT_EQ(screens.lastSuggestion, "login");
        EXPECT_TRUE(settings.autoSignIn) << "a sign-in turns the automatic one on";
    }
    auto nextStart = DesktopController();
    nextStart->Init();
    nextStart->SetSettingsProvider(&settings);
    EXPECT_TRUE(nextStart->IsSignIn());
    EXPECT_EQ(screens.asked, 1) << "later starts sign in without the panel";
}

TEST_F(ControllerTest, ACancelledSignInReportsFalseAndTheNextPressAsksAgain) {
    auto board = DesktopController();
    board->SetSettingsProvider(&settings);
    screens.name.reset();
    std::optional<bool> result;
    board->SignIn([&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    EXPECT_FALSE(settings.autoSignIn);
    screens.name = "  ";   // no name either
    board->SignIn([&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    EXPECT_EQ(screens.asked, 2);
}

TEST_F(ControllerTest, ALowerLevelKeepsTheBoardAndTheBoardShowsTheBest) {
    auto board = DesktopController();
    board->SetSettingsProvider(&settings);
    board->SignIn([](bool) {});
    board->SendScore(8, LeaderBoard::Main);
    board->SendScore(5, LeaderBoard::Main);
    board->OpenLeaderBoard(LeaderBoard::Main);
    EXPECT_EQ(screens.opened, 1);
    ASSERT_TRUE(screens.filled);
    ASSERT_EQ(screens.filled->entries.size(), 1u);
    EXPECT_EQ(screens.filled->entries[0].score, 8);
    EXPECT_EQ(screens.filled->entries[0].name, "Ann");
}

TEST_F(ControllerTest, ABoardMissingFromTheProvidersTableLogsTheErrorAndShowsNothing) {
    auto board = DesktopController({});
    board->SignIn([](bool) {});
    testing_support::LogCapture log;
    board->OpenLeaderBoard(LeaderBoard::Main);
    EXPECT_TRUE(log.Contains("can't find leader board key for Main")) << log.Text();
    EXPECT_EQ(screens.opened, 0);
}

TEST_F(ControllerTest, ScoresAndTheBoardNeedASignIn) {
    auto board = ScriptedController();
    board->SendScore(4, LeaderBoard::Main);
    board->OpenLeaderBoard(LeaderBoard::Main);
    EXPECT_TRUE(scripted->calls.empty());
}

TEST_F(ControllerTest, TheHighScoreLoadsOnceAtATimeIsTriedAgainAfterTenSecondsAndAGreaterLevelIsResent) {
    auto board = ScriptedController();
    settings.score = 8;
    board->SetSettingsProvider(&settings);
    scripted->signedIn = true;
    board->Init();
    board->Init();   // a second start while the first load waits
    test.Frames(2);
    EXPECT_EQ(scripted->Count("GetScore"), 1);
    scripted->AnswerScore(false, 0);
    Seconds(9.9);
    EXPECT_EQ(scripted->Count("GetScore"), 1);
    Seconds(0.2);
    EXPECT_EQ(scripted->Count("GetScore"), 2) << "a failed load is tried again 10 s later";
    scripted->AnswerScore(true, 5);
    test.Frames(2);
    EXPECT_EQ(board->HighScore(), 5);
    EXPECT_EQ(scripted->Count("SendScore 8"), 1) << "the level is above the board's score: sent";
    EXPECT_FALSE(board->IsLoadingHighScore()) << "done once loaded and resent";
    Seconds(30);
    EXPECT_EQ(scripted->Count("GetScore"), 2);
}

TEST_F(ControllerTest, ASignInOfferNeedsAProviderThatMayOfferAndThePlayersAnswers) {
    auto board = ScriptedController();
    board->SetSettingsProvider(&settings);
    settings.canShowSignOffer = true;
    EXPECT_FALSE(board->CanShowSignOffer()) << "the provider says no";
    scripted->offers = true;
    EXPECT_TRUE(board->CanShowSignOffer());
    scripted->signedIn = true;
    EXPECT_FALSE(board->CanShowSignOffer()) << "already signed in";
    EXPECT_FALSE(DesktopController()->CanShowSignOffer()) << "the desktop provider never offers";
}

} // namespace
