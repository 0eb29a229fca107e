// The pull the finger hint shows, found by running throws ahead in the hoop dev scene (the real
// match on a new player's profile): the pull it finds scores when thrown, the finger hint gets
// it at the ball, and nothing is looked for once the tutorial is over.

#include <gtest/gtest.h>

#include <memory>

#include "core/DevScenes.h"
#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/TutorialAim.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "gameplay/PlayerInput.h"

namespace {

class TutorialAimTest : public ::testing::Test {
protected:
    void Open(bool tutorialFinished) {
        engine::EngineDefinition definition;
        definition.assetsRoot = HS_ASSETS_DIR;
        definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
        engine = std::make_unique<engine::Engine>(std::move(definition));
        RegisterGame(*engine, services);
        RegisterDevScenes(*engine, services);
        engine->Scenes().LoadScene("hoop");
        engine->RunFrame();
        game = Game::Instance();
        ASSERT_NE(game, nullptr);
        game->PlayerProfile.system.tutorialIsFinished = tutorialFinished;
        tutorial = game->Object().GetComponent<TutorialAim>();
        ASSERT_NE(tutorial, nullptr) << "every match scene has one";
        input = engine->Scenes().ActiveScene()->FindObjectOfType<PlayerInput>();
        ASSERT_NE(input, nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame();
    }

    GameServices services = GameServices::LogOnly();
    std::unique_ptr<engine::Engine> engine;
    Game* game = nullptr;
    TutorialAim* tutorial = nullptr;
    PlayerInput* input = nullptr;
};

TEST_F(TutorialAimTest, FindsAPullStraightBackThatScoresWhenThrownAndHandsItToTheHint) {
    Open(false);
    Frames(20);   // more than the frames the search needs
    ASSERT_TRUE(tutorial->Drag());
    EXPECT_TRUE(tutorial->Scores());
    const glm::vec2 drag = *tutorial->Drag();
    EXPECT_EQ(drag.x, 0.0f);
    EXPECT_GT(drag.y, 0.0f) << "the finger goes down the screen";

    // On a screen of twice the reference DPI the same pull is twice as many screen units, and
    // the ball stands where the camera shows it: in the middle, low on the screen.
    const std::optional<PullHint> hint = services.match->TutorialPull({1280.0f, 720.0f}, 2.0f * TutorialAim::kReferenceDpi);
    ASSERT_TRUE(hint);
    EXPECT_FLOAT_EQ(hint->drag.y, drag.y * 2.0f * TutorialAim::kReferenceDpi);
    EXPECT_NEAR(hint->ball.x, 640.0f, 20.0f);
    EXPECT_GT(hint->ball.y, 400.0f);
    EXPECT_LT(hint->ball.y, 720.0f);

    const float pixels = drag.y * TutorialAim::kReferenceDpi;
    game->Play();
    game->direction = {0.0f, 1.0f};
    game->distance = input->StrengthForPull(pixels, TutorialAim::kReferenceDpi);
    game->Shoot();
    game->distance = 0.0f;
    for (int i = 0; i < 600 && game->Stats().goals + game->Stats().misses == 0; ++i) engine->RunFrame();
    EXPECT_EQ(game->Stats().goals, 1) << "a pull of " << pixels << " px";
}

TEST_F(TutorialAimTest, LooksForNothingOnceTheTutorialIsOver) {
    Open(true);
    Frames(60);
    EXPECT_FALSE(tutorial->Drag());
    EXPECT_FALSE(services.match->TutorialPull({1280.0f, 720.0f}, TutorialAim::kReferenceDpi));
}

} // namespace
