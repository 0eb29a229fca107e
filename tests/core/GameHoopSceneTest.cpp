// The hoop dev scene in process, with the real ball: its fail timer reports to the match.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "devscenes/DevScenes.h"
#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/MatchBalls.h"
#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

TEST(GameHoopScene, ABallThatStopsInFlightIsReportedAsAMissByItsFailTimer) {
    GameServices services = GameServices::LogOnly();
    engine::EngineDefinition definition;
    definition.assetsRoot = HS_ASSETS_DIR;
    definition.deterministic = true;
    definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(definition));
    RegisterGame(engine, services);
    RegisterDevScenes(engine, services);
    engine.Scenes().LoadScene("hoop");
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Ball(), nullptr);
    const glm::vec3 stand = game->Ball()->Object().GetTransform().Position();

    game->Play();
    game->direction = {0.0f, 1.0f};
    game->distance = 0.6f;
    game->Shoot();
    game->distance = 0.0f;
    ASSERT_EQ(game->Stats().throws, 1);
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    // Caught in mid-air, as on a rim it cannot leave: no trigger sees it again.
    game->Ball()->Rigidbody()->SetKinematic(true);
    const double stoppedAt = engine.GetTime().GameTime();
    for (int i = 0; i < 12 * 60 && game->Stats().misses == 0; ++i) engine.RunFrame();
    EXPECT_EQ(game->Stats().misses, 1);
    EXPECT_EQ(game->Stats().goals, 0);
    const double waited = engine.GetTime().GameTime() - stoppedAt;
    EXPECT_GT(waited, 2.8);
    EXPECT_LT(waited, 3.0) << "the standing-still limit, well before the flight limit";
    EXPECT_EQ(game->GameState(), Game::State::Aim);
    engine.RunFrame();
    EXPECT_LT(glm::distance(game->Ball()->Object().GetTransform().Position(), stand), 1e-3f);
}

}  // namespace
