// The match's connections in process, with real physics on a fixed clock: the camera it takes
// from the quality setter, the profile's level the game scene starts, and the hoop scene's goals
// reaching the effects controller with their points.

#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "core/Game.h"
#include "core/GameSetup.h"
#include "core/MatchBalls.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"
#include "gameplay/vfx/ClearPoolRingVFX.h"
#include "gameplay/vfx/VFXController.h"
#include "levels/Level.h"
#include "profile/Records.h"
#include "profile/Serialization.h"
#include "profile/file/ProfileSaveLoad.h"
#include "settings/QualitySetter.h"
#include "support/HeadlessGame.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

// A pull that sends the hoop scene's ball from its stand through the hoop.
constexpr float kHoopSceneGoalDistance = 0.63f;

float Distance(const engine::SceneObject& a, const engine::SceneObject& b) {
    return glm::distance(a.GetTransform().Position(), b.GetTransform().Position());
}

// A match with a decoy camera ahead of the quality setter's, in tree order.
constexpr const char* kMatchWithQuality = R"({"name": "Match", "children": [
  {"name": "Decoy Camera", "components": [{"type": "Camera"}]},
  {"name": "Quality",
   "components": [{"type": "QualitySetter", "camera": "Main Camera",
                   "lowQuality": {"lightContainer": "Low Lights", "targetFPS": 30},
                   "mediumQuality": {"lightContainer": "Medium Lights", "targetFPS": 60}}],
   "children": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
                {"name": "Low Lights"}, {"name": "Medium Lights"}]},
  {"name": "Controller", "components": [{"type": "Game"}]}]})";

// The same controller with one camera and no QualitySetter, so the match has to find its camera in
// another way.
constexpr const char* kMatchWithoutQuality = R"({"name": "Match", "children": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Controller", "components": [{"type": "Game"}]}]})";

struct QualityScene {
    explicit QualityScene(const char* templateText) {
        Game::currentLevel = 1;
        Game::isPlaying = false;
        RegisterGameComponents(test.engine->Components());
        test.WriteAsset("Test/Match.json", templateText);
        engine::Scene& scene = test.OpenScene("Match");
        root = scene.Instantiate(test.engine->Templates().Get("Test/Match"));
        test.Frames(1);
    }
    engine::SceneCamera* CameraOf(const char* path) const {
        engine::SceneObject* object = root ? root->Find(path) : nullptr;
        return object ? object->GetComponent<engine::SceneCamera>() : nullptr;
    }

    testing_support::TestEngine test;
    // Not owned here; it points into the scene opened by `test`, so it is good only while that
    // scene lives.
    engine::SceneObject* root = nullptr;
};

TEST(GameScene, TheMatchTakesTheQualitySettersCameraAfterSettingUpTheLowQuality) {
    QualityScene match(kMatchWithQuality);
    ASSERT_NE(match.root, nullptr);
    Game* game = match.root->GetComponentInChildren<Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(match.CameraOf("Quality/Main Camera"), nullptr);
    // The decoy comes first in the tree, so a match that took the first camera it met would fail
    // here. Equality shows that the camera came through the setter.
    EXPECT_EQ(game->Camera(), match.CameraOf("Quality/Main Camera"));
    // The light containers show the chosen level: setting up low turns its own container on and
    // the medium one off.
    EXPECT_TRUE(match.root->Find("Quality/Low Lights")->ActiveSelf());
    EXPECT_FALSE(match.root->Find("Quality/Medium Lights")->ActiveSelf()) << "SetupQuality chose the low level";
}

TEST(GameScene, AMatchWithoutAQualitySetterTakesTheScenesCamera) {
    QualityScene match(kMatchWithoutQuality);
    ASSERT_NE(match.root, nullptr);
    Game* game = match.root->GetComponentInChildren<Game>();
    ASSERT_NE(game, nullptr);
    // Checked apart from the comparison, because CameraOf also gives null for a wrong path.
    EXPECT_NE(game->Camera(), nullptr);
    EXPECT_EQ(game->Camera(), match.CameraOf("Main Camera"));
}

TEST(GameScene, StartsTheProfilesLevelSeenFromItsFirstCameraStandThroughTheQualitySettersCamera) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 5);
    testing_support::HeadlessGame scenes({.dataDir = data.Path()});
    scenes.Open("Game");
    scenes.Frames(3);

    Game* game = scenes.Match();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevel()->levelIndex, 5);
    EXPECT_GT(game->GetLevel()->ScoreToComplete(), 0);
    EXPECT_EQ(game->GameState(), Game::State::Pause) << "waits on its start panel";

    QualitySetter* quality = game->GetQualitySetter();
    ASSERT_NE(quality, nullptr);
    ASSERT_NE(quality->Camera(), nullptr);
    EXPECT_EQ(game->Camera(), quality->Camera());
    EXPECT_EQ(quality->Quality(), Quality::Low);

    RingPoint* first = game->GetLevel()->GetRingByIndex(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->CameraTemplate(), nullptr);
    ASSERT_NE(first->BallStand(), nullptr);
    EXPECT_LT(Distance(game->Camera()->Object(), *first->CameraTemplate()), 1e-3f);
    ASSERT_NE(game->Ball(), nullptr);
    EXPECT_LT(Distance(game->Ball()->Object(), *first->BallStand()), 1e-3f);
}

TEST(GameScene, AGoalInTheHoopSceneShowsItsPointsThroughTheEffectsController) {
    testing_support::HeadlessGame scenes;
    scenes.Open("hoop");
    scenes.Frames(3);
    Game* game = scenes.Match();
    VFXController* effects = VFXController::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(effects, nullptr);

    game->Play();
    game->direction = {0.0f, 1.0f};
    game->distance = kHoopSceneGoalDistance;
    game->Shoot();
    game->distance = 0.0f;
    scenes.RunUntil([&] { return game->Stats().goals != 0 || game->Stats().misses != 0; }, 4 * 60);
    ASSERT_EQ(game->Stats().goals, 1) << "the throw is a goal";
    ASSERT_GT(game->PointsCount(), 0);

    // The goal's floating points, taken from the pool.
    const std::string expected = std::to_string(game->PointsCount()) + Game::CurrencySymbol;
    bool shown = false;
    game->Object().GetScene()->ForEachObject([&](engine::SceneObject& object) {
        if (const auto* label = object.GetComponent<ClearPoolRingVFX>(); label && object.ActiveInHierarchy())
            shown = shown || label->PointsText() == expected;
    });
    EXPECT_TRUE(shown) << "no live goal effect shows " << expected;
}

}  // namespace
