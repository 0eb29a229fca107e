// Goals through the match controller with real physics: points from the scoring system, the
// move to the next ring point, and the win that the last points bring.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameFixture.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/SceneObject.h"
#include "levels/Level.h"
#include "gameplay/RingPoint.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"

namespace {

using game_test::GameFixture;
using game_test::Pulses;

// Asks the game's own scoring system, so the tests hold whatever a perfect goal is worth. The ball
// type matches the one the fixture's ball reports.
int PerfectPoints(Game& game) { return game.GetScoringSystem().GetPoints({GoalType::Perfect, profile::BallType::Ball01_Starter}); }

TEST(GameGoals, ASwishScoresTheScoringSystemsPointsAndTheBallWaitsAtTheNextRingPoint) {
    GameFixture f;
    f.StartLevel();
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 1; }, 150));
    EXPECT_EQ(f.game->Stats().perfect, 1);
    EXPECT_EQ(f.game->PointsCount(), PerfectPoints(*f.game));
    EXPECT_EQ(f.game->PerfectX(), 1);
    EXPECT_FALSE(f.ball->failTimerArmed);
    EXPECT_EQ(f.HapticPulses(platform::HapticKind::Success), 1);

    ASSERT_TRUE(f.RunUntil([&] { return f.game->CurrentRingPointIndx() == 1; }, 200));
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    EXPECT_LT(glm::distance(f.BallPosition(), f.StandPosition(1)), 1e-3f);
    const glm::vec3 camera = f.game->Camera()->GetTransform().Position();
    EXPECT_LT(glm::distance(camera, f.stations[1]->CameraTemplate()->GetTransform().Position()), 1e-3f);
    // Scoring the second station goes on from where the first left off.
    f.Frames(2);
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 2; }, 150));
    EXPECT_EQ(f.game->PointsCount(), 2 * PerfectPoints(*f.game));
}

TEST(GameGoals, AGoalThatBringsThePointsExactlyToTheTargetWinsTheLevelAndSavesTheProfile) {
    GameFixture f;
    f.StartLevel(2, 0);
    const int target = PerfectPoints(*f.game);
    // The target is set before the throw to just what one swish brings. The win thus depends on
    // the comparison accepting an equal score, not only a higher one.
    f.level->SetTargetScore(target);
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 1; }, 150));
    EXPECT_EQ(f.game->PointsCount(), target);
    EXPECT_TRUE(f.game->needShowRateUS);
    // 120 frames are 2.4 s, time for a wrong move to the next ring point to show.
    f.Frames(120);
    EXPECT_EQ(f.game->GameState(), Game::State::Shoot) << "a won level waits in Shoot for the next one";
    EXPECT_EQ(f.game->CurrentRingPointIndx(), 0);

    const profile::Profile& played = f.game->PlayerProfile;
    // The profile is already one level ahead, while the static still names the level just won.
    EXPECT_EQ(played.currentLevel, Game::currentLevel + 1);
    EXPECT_TRUE(played.system.tutorialIsFinished);
    EXPECT_EQ(played.system.unrolledRolls, 1);
    profile::PosixFileSystem files;
    // The game is still alive here, so the file read was written by the win and not by the save
    // made when the game goes.
    profile::ProfileSaveLoad saved(f.data.Path(), files, profile::BallType::Ball01_Starter);
    const auto loaded = saved.LoadProfile();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->currentLevel, Game::currentLevel + 1);
    EXPECT_TRUE(loaded->system.tutorialIsFinished);
    EXPECT_EQ(loaded->system.unrolledRolls, 1);
}

}  // namespace
