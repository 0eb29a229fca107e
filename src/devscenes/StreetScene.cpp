#include "devscenes/StreetScene.h"

#include <spdlog/spdlog.h>

#include "devscenes/ShapesScene.h"
#include "engine/loop/Engine.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/Ring.h"
#include "gameplay/RingPoint.h"
#include "levels/Level.h"
#include "levels/LevelComponents.h"
#include "levels/LevelFactory.h"
#include "settings/RemoteSettingProvider.h"

namespace {

// Starts the level once the scene is loaded, when pool, factory and stations are awake.
class StreetView final : public engine::Component {
public:
    int levelIndex = 1;
    engine::Ref<engine::SceneCamera> camera;
    engine::Ref<LevelFactory> factory;

protected:
    void Start() override {
        if (!factory || !factory->LoadConfiguration()) return;
        Level* level = factory->StartLevelImmediate(levelIndex);
        RingPoint* first = level ? level->GetRingByIndex(0) : nullptr;
        if (!first || !first->CameraTemplate() || !first->GetRing()) {
            spdlog::error("[StreetScene] level {} has no first station to look from", levelIndex);
            return;
        }
        engine::Transform& view = camera->Object().GetTransform();
        view.SetPosition(first->CameraTemplate()->GetTransform().Position());
        view.LookAt(first->GetRing()->Object().GetTransform().Position() + glm::vec3(0.0f, -0.6f, -4.0f));
        level->ActivateGraphics(camera.Get());
        spdlog::info("[StreetScene] level {}: {} rings, goal {}", levelIndex, level->Length(), level->ScoreToComplete());
    }
};

} // namespace

void BuildStreetScene(engine::Scene& scene, int levelIndex) {
    // The game registers these with the match; this scene may open before it does.
    engine::ComponentRegistry& components = scene.GetEngine().Components();
    if (!components.Contains("RingPoint")) RegisterGameplayComponents(components);
    if (!components.Contains("LevelSegment")) RegisterLevelComponents(components);

    engine::SceneObject& view = scene.CreateObject("View");
    engine::Environment look = ShapesSceneLayout::Look();
    look.fog.start = 25.0f;
    look.fog.end = 140.0f;
    view.AddComponent<engine::SceneEnvironment>().environment = look;
    engine::SceneObject& cameraObject = view.CreateChild("Camera");
    auto& street = view.AddComponent<StreetView>();
    street.levelIndex = levelIndex;
    street.camera = &cameraObject.AddComponent<engine::SceneCamera>();
    scene.CreateObject("Pool").AddComponent<GameObjectPool>();
    street.factory = &scene.CreateObject("LevelFactory").AddComponent<LevelFactory>();
}
