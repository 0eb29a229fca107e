#include "devscenes/BallShowcase.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

#include "collection/BallsCollectionConfig.h"
#include "devscenes/ShapesScene.h"
#include "devscenes/StreetPalette.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/scene/Scene.h"
#include "gameplay/BallModel.h"
#include "gameplay/BallPrefabs.h"

namespace {

constexpr int kPerRow = 8;
constexpr float kSpacing = 0.35f;     // metres between ball centres in a row
constexpr float kRowDepth = 0.55f;    // the back row stands this far behind and higher up
constexpr float kStandHeight = 0.12f;

} // namespace

void BuildBallShowcase(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    const auto catalogue = engine.Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath);
    if (!catalogue) {
        spdlog::error("[BallShowcase] no ball catalogue at {}", BallsCollectionConfig::kResourcePath);
        return;
    }

    engine::SceneObject& view = scene.CreateObject("View");
    view.AddComponent<engine::SceneEnvironment>().environment = ShapesSceneLayout::Look();
    engine::SceneObject& cameraObject = view.CreateChild("Camera");
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.85f, 2.0f});
    cameraObject.GetTransform().LookAt({0.0f, 0.22f, -0.28f});
    cameraObject.AddComponent<engine::SceneCamera>().fovYDegrees = 45.0f;

    scene.Instantiate(engine.Templates().Get("DevScenes/Shapes/Ground"));

    engine::SceneObject& rows = scene.CreateObject("Balls");
    engine::Material standPaint;
    standPaint.color = street_palette::kWalls[2];
    const auto balls = catalogue->AllBalls();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const int row = static_cast<int>(i) / kPerRow, column = static_cast<int>(i) % kPerRow;
        const float x = (static_cast<float>(column) - (kPerRow - 1) * 0.5f) * kSpacing;
        const float standHeight = kStandHeight + static_cast<float>(row) * 0.18f;
        const float z = -static_cast<float>(row) * kRowDepth;

        engine::SceneObject& stand = rows.CreateChild("Stand");
        stand.GetTransform().SetLocalPosition({x, standHeight * 0.5f, z});
        auto& mesh = stand.AddComponent<engine::MeshRenderer>();
        mesh.shape = engine::Shape::Cylinder(0.1f, standHeight, 16);
        mesh.material = standPaint;

        engine::SceneObject& ball = rows.CreateChild(balls[i]->PrefabResource());
        // Turned a little toward the camera so the front of each pattern shows.
        const glm::quat turn = glm::angleAxis(-0.25f * x, glm::vec3(0, 1, 0)) * glm::angleAxis(0.25f, glm::vec3(1, 0, 0));
        ball.GetTransform().SetLocalPose({x, standHeight + ball_prefabs::kRadius, z}, turn);
        ball_looks::BuildModel(ball, balls[i]->look, ball_prefabs::kRadius);
    }
}
