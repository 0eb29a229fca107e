#pragma once

// A game scene with the object pool and a level factory, over the game's own assets or over a
// temporary folder that holds the ring-point template and whatever a test writes beside it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/Ring.h"
#include "gameplay/RingPoint.h"
#include "levels/InfiniteLevel.h"
#include "levels/Level.h"
#include "levels/LevelComponents.h"
#include "levels/LevelFactory.h"
#include "levels/LevelSegment.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace levels_test {

inline std::string ReadGameAsset(const std::string& relative) {
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Street {
    testing_support::TempDir scratch;   // the assets of a test that writes its own
    double frameSeconds = 1.0 / 60.0;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    GameObjectPool* pool = nullptr;
    LevelFactory* factory = nullptr;

    // `gameAssets`: the game's assets folder; otherwise the scratch folder with the ring point.
    explicit Street(bool gameAssets = true) {
        engine::EngineDefinition definition;
        definition.clock = std::make_unique<testing_support::ManualClock>(&frameSeconds);
        definition.assetsRoot = gameAssets ? std::filesystem::path(HS_ASSETS_DIR) : scratch.Path();
        engine = std::make_unique<engine::Engine>(std::move(definition));
        engine::RegisterPhysicsComponents(engine->Components());
        engine::RegisterRenderComponents(engine->Components());
        RegisterGameplayComponents(engine->Components());
        RegisterLevelComponents(engine->Components());
        if (!gameAssets) {
            Write("Rings/RingPoint.json", ReadGameAsset("Rings/RingPoint.json"));
            Write("Rings/RingDestroyVFX.json", ReadGameAsset("Rings/RingDestroyVFX.json"));
        }
        engine->Scenes().Registry().RegisterNamed("Street", [](engine::Scene&) {});
        scene = engine->Scenes().LoadScene("Street", engine::LoadSceneMode::Additive);
        pool = &scene->CreateObject("Pool").AddComponent<GameObjectPool>();
        factory = &scene->CreateObject("LevelFactory").AddComponent<LevelFactory>();
        factory->scoreToFinishFirstLevel = [] { return 3; };
        factory->Link(pool, nullptr);
    }

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = scratch.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame();
    }
    // Runs frames until the preload ends; false when it has not after `limit` frames.
    bool FramesUntilPreloaded(int limit = 200) {
        for (int i = 0; i < limit && !factory->IsPreloaded(); ++i) engine->RunFrame();
        return factory->IsPreloaded();
    }
};

// What a level looks like from the outside: every station's hoop and ball stand.
struct RingLayout {
    std::vector<glm::vec3> hoops;
    std::vector<glm::vec3> stands;
    bool operator==(const RingLayout&) const = default;
};

inline RingLayout LayoutOf(const Level& level) {
    RingLayout layout;
    for (int i = 0; i < level.Length(); ++i) {
        RingPoint* ring = level.GetRingByIndex(i);
        if (!ring) continue;
        if (Ring* hoop = ring->GetRing()) layout.hoops.push_back(hoop->Object().GetTransform().Position());
        if (engine::SceneObject* stand = ring->BallStand()) layout.stands.push_back(stand->GetTransform().Position());
    }
    return layout;
}

// What the match controller does when the goal on ring p is scored.
inline void ScoreRing(InfiniteLevel& level, int p) {
    if (p % 2 == 1) level.NextSegment(p > 2);
}

} // namespace levels_test
