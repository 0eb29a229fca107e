#include "core/GameSetup.h"

#include <spdlog/spdlog.h>

#include "collection/BallsCollectionConfig.h"
#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameTimer.h"
#include "core/Initialize.h"
#include "core/SceneLevelFactory.h"
#include "core/TutorialAim.h"
#include "engine/audio/AudioListener.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/GameplayComponents.h"
#include "settings/GameSettingsProvider.h"
#include "settings/QualityComponents.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/BallPrefabs.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/PlayerInput.h"
#include "levels/LevelComponents.h"
#include "levels/LevelFactory.h"
#include "levels/StationLevel.h"
#include "ui/UIController.h"
#include "ui/UiComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& components) {
    components.Register<Initialize>("Initialize");
    components.Register<GameTimer>("GameTimer");
    components.Register<Game>("Game");
    components.Register<PlayerInput>("PlayerInput");
    components.Register<AimingHelper>("AimingHelper");
    components.Register<StationLevel>("StationLevel");
    components.Register<engine::audio::AudioListener>("AudioListener");
    engine::RegisterPhysicsComponents(components);
    engine::RegisterRenderComponents(components);
    RegisterGameplayComponents(components);
    RegisterQualityComponents(components);
    RegisterLevelComponents(components);
    RegisterUiComponents(components);
}

namespace {

// Used both at registration and for each match connection; both callers check for null and go on
// without a catalogue.
std::shared_ptr<const BallsCollectionConfig> Catalogue(engine::Engine& engine) {
    return engine.Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath);
}

// A scene whose content is one template; null (logged by the template library) when it is bad.
engine::SceneObject* InstantiateSceneTemplate(engine::Scene& scene, std::string_view path) {
    return scene.Instantiate(scene.GetEngine().Templates().Get(path));
}

void BuildBootScene(engine::Scene& scene, GameServices& services) {
    engine::SceneObject* root = InstantiateSceneTemplate(scene, kBootSceneTemplate);
    Initialize* boot = root ? root->GetComponentInChildren<Initialize>() : nullptr;
    if (!boot) {
        spdlog::error("[Boot] the boot scene has no Initialize component; the game scene will not load");
        return;
    }
    boot->Connect(Configs{}, services.leaderBoard.get(), services.ads.get());
}

void BuildGameScene(engine::Scene& scene, GameServices& services, const GameSceneOptions& options) {
    engine::SceneObject* root = InstantiateSceneTemplate(scene, kGameSceneTemplate);
    if (!root) return;
    // The match starts the profile's level from the scene's factory on its first frame.
    SceneLevelFactory* levels = nullptr;
    if (LevelFactory* factory = root->GetComponentInChildren<LevelFactory>()) {
        levels = &factory->Object().AddComponent<SceneLevelFactory>();
        levels->SetFactory(factory);
        // Moving boards follow the remote ring speeds, as the match's settings provider reads them.
        factory->SetRingSpeedMultiplicator([match = engine::Ref<Game>(root->GetComponentInChildren<Game>())](MoveType type) {
            const Game* game = match.Get();
            const GameSettingsProvider* settings = game ? game->SettingsProvider() : nullptr;
            return settings ? settings->GameRingsSpeedMultiplicator(type) : 1.0f;
        });
    } else {
        spdlog::error("[Game] the game scene has no LevelFactory; no level will start");
    }
    ConnectMatchScene(*root, services, options, levels);
}

} // namespace

bool ConnectMatchScene(engine::SceneObject& root, GameServices& services, const GameSceneOptions& options,
                       ILevelFactory* levelFactory) {
    if (UIController* ui = root.GetComponentInChildren<UIController>()) {
        ui->Connect(services);
    } else {
        spdlog::info("[Game] this scene has no UIController; no panel will show");
    }
    Game* game = root.GetComponentInChildren<Game>();
    if (!game) {
        spdlog::error("[Game] the scene has no Game; nothing can be played");
        return false;
    }
    engine::Engine& engine = game->GetEngine();
    GameConnections connections;
    connections.services = &services;
    connections.catalogue = Catalogue(engine);
    connections.levelFactory = levelFactory;
    connections.dataDir = options.dataDir;
    connections.startLevel = options.startLevel;
    if (connections.catalogue) connections.starterBall = connections.catalogue->starterBall;
    game->Connect(std::move(connections));
    game->Object().AddComponent<TutorialAim>();   // the pull the finger hint shows
    return true;
}

void RegisterGame(engine::Engine& engine, GameServices& services, GameSceneOptions options) {
    RegisterGameComponents(engine.Components());
    if (const auto catalogue = Catalogue(engine)) {
        ball_prefabs::RegisterBallPrefabs(engine.Templates(), *catalogue);
    } else {
        spdlog::error("[Game] no ball catalogue at {}; no ball can be made", BallsCollectionConfig::kResourcePath);
    }
    auto& scenes = engine.Scenes().Registry();
    scenes.Register(kBootSceneBuildIndex, "Boot", [&services](engine::Scene& scene) { BuildBootScene(scene, services); });
    scenes.Register(kGameSceneBuildIndex, "Game", [&services, options](engine::Scene& scene) {
        BuildGameScene(scene, services, options);
    });
}
