// The hoop dev scene in process, with the real ball: its fail timer reports to the match.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/Game.h"
#include "core/MatchBalls.h"
#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "support/HeadlessGame.h"

namespace {

TEST(GameHoopScene, ABallThatStopsInFlightIsReportedAsAMissByItsFailTimer) {
    testing_support::HeadlessGame hoop;
    hoop.Open("hoop");
    hoop.Frames(3);
    Game* game = hoop.Match();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Ball(), nullptr);
    const glm::vec3 stand = game->Ball()->Object().GetTransform().Position();

    game->Play();
    game->direction = {0.0f, 1.0f};
    game->distance = 0.6f;
    game->Shoot();
    game->distance = 0.0f;
    ASSERT_EQ(game->Stats().throws, 1);
    hoop.Frames(10);
    // Caught in mid-air, as on a rim it cannot leave: no trigger sees it again.
    game->Ball()->Rigidbody()->SetKinematic(true);
    const double stoppedAt = hoop.Engine().GetTime().GameTime();
    hoop.RunUntil([&] { return game->Stats().misses != 0; }, 12 * 60);
    EXPECT_EQ(game->Stats().misses, 1);
    EXPECT_EQ(game->Stats().goals, 0);
    const double waited = hoop.Engine().GetTime().GameTime() - stoppedAt;
    EXPECT_GT(waited, 2.8);
    EXPECT_LT(waited, 3.0) << "the standing-still limit, well before the flight limit";
    EXPECT_EQ(game->GameState(), Game::State::Aim);
    hoop.Frame();
    EXPECT_LT(glm::distance(game->Ball()->Object().GetTransform().Position(), stand), 1e-3f);
}

}  // namespace
