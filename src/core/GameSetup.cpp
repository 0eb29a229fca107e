#include "core/GameSetup.h"

#include "core/GameServices.h"
#include "core/GameTimer.h"
#include "core/Initialize.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/GameplayComponents.h"
#include "settings/QualityComponents.h"
#include "ui/UIController.h"
#include "ui/UiComponents.h"

#include <spdlog/spdlog.h>

namespace {

void RegisterComponents(engine::ComponentRegistry& components) {
    components.Register<Initialize>("Initialize");
    components.Register<GameTimer>("GameTimer");
    engine::RegisterPhysicsComponents(components);
    engine::RegisterRenderComponents(components);
    RegisterGameplayComponents(components);
    RegisterQualityComponents(components);
    RegisterUiComponents(components);
}

// A scene whose content is one template; null (logged by the template library) when it is bad.
engine::SceneObject* InstantiateSceneTemplate(engine::Scene& scene, const char* path) {
    return scene.Instantiate(scene.GetEngine().Templates().Get(path));
}

void BuildBootScene(engine::Scene& scene, GameServices& services) {
    engine::SceneObject* root = InstantiateSceneTemplate(scene, "Scenes/Boot");
    Initialize* boot = root ? root->GetComponentInChildren<Initialize>() : nullptr;
    if (!boot) {
        spdlog::error("[Boot] the boot scene has no Initialize component; the game scene will not load");
        return;
    }
    boot->Connect(Configs{}, services.leaderBoard.get(), services.ads.get());
}

void BuildGameScene(engine::Scene& scene, GameServices& services) {
    engine::SceneObject* root = InstantiateSceneTemplate(scene, "Scenes/Game");
    if (UIController* ui = root ? root->GetComponentInChildren<UIController>() : nullptr) {
        ui->Connect(services);
    } else {
        spdlog::error("[Game] the game scene has no UIController; no panel will show");
    }
}

} // namespace

void RegisterGame(engine::Engine& engine, GameServices& services) {
    RegisterComponents(engine.Components());
    auto& scenes = engine.Scenes().Registry();
    scenes.Register(kBootSceneBuildIndex, "Boot", [&services](engine::Scene& scene) { BuildBootScene(scene, services); });
    scenes.Register(kGameSceneBuildIndex, "Game", [&services](engine::Scene& scene) { BuildGameScene(scene, services); });
}
