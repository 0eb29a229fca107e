// What the match tells the leaderboard: the level reached after each win.

#include "GameFixture.h"

#include "services/LeaderBoardController.h"
#include "support/ScriptedLeaderBoard.h"

#include <gtest/gtest.h>

namespace {

using namespace game_test;

TEST(GameLeaderBoard, WinningLevelSevenReportsEight) {
    GameFixture fixture;
    auto provider = std::make_unique<testing_support::ScriptedLeaderBoardProvider>();
    testing_support::ScriptedLeaderBoardProvider& board = *provider;
    board.signedIn = true;
    fixture.services.leaderBoard = std::make_unique<LeaderBoardController>(&fixture.test.Engine(), std::move(provider));
    Game::currentLevel = 7;
    fixture.StartLevelAfterTutorial(7, 1);
    ASSERT_TRUE(fixture.ScoreAndMoveOn() || fixture.game->Stats().levelsWon == 1);
    ASSERT_TRUE(fixture.RunUntil([&] { return board.Count("SendScore 8") > 0; }, 300)) << testing::PrintToString(board.calls);
    EXPECT_EQ(board.Count("SendScore 8"), 1);
    EXPECT_EQ(board.Count("SendScore 7"), 0);
}

} // namespace
