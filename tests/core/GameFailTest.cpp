// Misses through the match controller: the free retry, the fails that must change nothing, and
// what a later miss does when no panel can be offered.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameFixture.h"

namespace {

using game_test::GameFixture;

constexpr float kWideSpeed = 6.8f;   // with a sideways aim, lands beside the hoop in the ground volume

TEST(GameFails, AWideThrowOnTheFirstRingPointIsAFreeRetry) {
    GameFixture f;
    f.StartLevel();
    f.Throw(GameFixture::DistanceFor(kWideSpeed), {0.4f, 0.9165f});
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().misses == 1; }, 150));
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    EXPECT_EQ(f.game->FirstRingShotFailCount(), 1);
    EXPECT_EQ(f.game->CurrentRingPointIndx(), 0);
    EXPECT_FALSE(f.ball->failTimerArmed);
    f.Frames(10);
    EXPECT_LT(glm::distance(f.BallPosition(), f.StandPosition(0)), 1e-3f) << "the ball waits on its stand again";
}

TEST(GameFails, TheFailTimerFiringReportsAMiss) {
    GameFixture f;
    f.StartLevel();
    f.Throw(0.5f);
    f.Frames(3);
    f.game->Fail();
    EXPECT_EQ(f.game->Stats().misses, 1);
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    EXPECT_LT(glm::distance(f.BallPosition(), f.StandPosition(0)), 1e-3f);
}

TEST(GameFails, TheFailAfterAGoalOnTheSameRingPointIsIgnored) {
    GameFixture f;
    f.StartLevel();
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 1; }, 150));
    f.game->OnFail(0);
    EXPECT_EQ(f.game->Stats().misses, 0);
    EXPECT_EQ(f.game->PerfectX(), 1);
    EXPECT_TRUE(f.RunUntil([&] { return f.game->CurrentRingPointIndx() == 1; }, 200));
}

// A ball that overshoots into the next station's fail volume must not be stranded in flight.
TEST(GameFails, AFailFromAnotherRingPointChangesNothingAndTheThrowStillCounts) {
    GameFixture f;
    f.StartLevel();
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    f.Frames(10);
    f.game->OnFail(1);
    EXPECT_EQ(f.game->GameState(), Game::State::Shoot);
    EXPECT_EQ(f.game->Stats().misses, 0);
    EXPECT_TRUE(f.ball->failTimerArmed);
    EXPECT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 1; }, 150));
}

TEST(GameFails, ALaterMissWithNoPanelToOfferStartsTheLevelOver) {
    GameFixture f;
    f.StartLevel();
    f.game->PlayerProfile.system.tutorialIsFinished = true;
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    ASSERT_TRUE(f.RunUntil([&] { return f.game->CurrentRingPointIndx() == 1; }, 300));
    f.Frames(2);
    f.Throw(0.5f);
    f.Frames(3);
    f.game->Fail();
    EXPECT_EQ(f.game->RingLoses(1), 1);
    EXPECT_EQ(f.game->CurrentRingPointIndx(), 0);
    EXPECT_EQ(f.game->PointsCount(), 0);
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    EXPECT_TRUE(Game::isPlaying);
    EXPECT_LT(glm::distance(f.BallPosition(), f.StandPosition(0)), 1e-3f);
}

}  // namespace
