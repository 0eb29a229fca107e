#include "devscenes/MovingDevScene.h"

#include <array>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "devscenes/ShapesScene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingMutatorPresets.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/RingPointMutatorParams.h"
#include "levels/LevelComponents.h"
#include "levels/LevelFactory.h"
#include "levels/LevelsProgression.h"

namespace {

struct ShowcasedMutator {
    const char* label;
    MoveType moveType;
    bool hiding;
    bool walls;
};

// Left to right: the three motions, then the hoop that fades and the walled one.
constexpr std::array<ShowcasedMutator, 5> kShowcased{{{"Up and down", MoveType::Vertical, false, false},
                                      {"Sideways", MoveType::Horizontal, false, false},
                                      {"Swing", MoveType::Swing, false, false},
                                      {"Hiding", MoveType::None, true, false},
                                      {"Walls", MoveType::None, false, true}}};
constexpr float kStationSpacing = 5.2f;   // metres between stations: the swing frame is 5 m wide
constexpr glm::vec3 kRowCamera{0.0f, 5.8f, 15.0f};
constexpr glm::vec3 kRowLookAt{0.0f, 3.4f, -1.0f};

// Rolls each station its mutator once the scene is awake, with the presets every street moves
// and fades its hoops by, and aims at the hiding hoop so that it goes through its cycle.
class MovingShowcase final : public engine::Component {
public:
    std::array<engine::Ref<RingPoint>, kShowcased.size()> stations;

protected:
    void Start() override {
        auto settings = std::make_shared<RingMutatorSettings>();
        if (auto progression = GetEngine().Resources().Load<LevelsProgression>(LevelFactoryAssets{}.progression)) {
            settings->move = progression->endGameRandomConfig.boardMovePreset;
            settings->hide = progression->endGameRandomConfig.boardHidePreset;
        } else {
            spdlog::error("[MovingScene] no level progression: the boards move by the default presets");
        }
        for (std::size_t i = 0; i < kShowcased.size(); ++i) {
            RingPoint* station = stations[i].Get();
            RingPointMutator* mutator = station ? station->GetRingPointMutator() : nullptr;
            if (!mutator) {
                spdlog::error("[MovingScene] station {} has no ring mutator", kShowcased[i].label);
                continue;
            }
            RingPointMutatorParams params;
            params.moveType = kShowcased[i].moveType;
            params.isHiding = kShowcased[i].hiding;
            params.activeWalls = kShowcased[i].walls;
            station->FullReset();
            mutator->SetSettings(settings);
            mutator->SetParams(params, *station);
            mutator->Activate();
            if (kShowcased[i].hiding) mutator->ActivateHiding();
        }
    }
};

// Only the row's outer houses stand: the others would stand inside the neighbouring stations.
void KeepOuterHouses(engine::SceneObject& station, int side) {
    engine::SceneObject* houses = station.Find("Houses");
    if (!houses) return;
    for (std::size_t i = 0; i < houses->ChildCount(); ++i) {
        engine::SceneObject& house = houses->Child(i);
        const float x = house.GetTransform().LocalPosition().x;
        house.SetActive(side != 0 && x * static_cast<float>(side) > 0.0f);
    }
}

} // namespace

void BuildMovingScene(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::ComponentRegistry& components = engine.Components();
    if (!components.Contains("RingPoint")) RegisterGameplayComponents(components);
    if (!components.Contains("LevelSegment")) RegisterLevelComponents(components);

    engine::SceneObject& view = scene.CreateObject("View");
    engine::Environment look = ShapesSceneLayout::Look();
    look.fog.start = 30.0f;   // the row stands farther off than the hoop scene's one station
    look.fog.end = 140.0f;
    view.AddComponent<engine::SceneEnvironment>().environment = look;
    engine::SceneObject& cameraObject = view.CreateChild("Camera");
    cameraObject.GetTransform().SetPosition(kRowCamera);
    cameraObject.GetTransform().LookAt(kRowLookAt);
    cameraObject.AddComponent<engine::SceneCamera>().fovYDegrees = 55.0f;

    engine::TemplateLibrary& templates = engine.Templates();
    scene.Instantiate(templates.Get("DevScenes/Shapes/Ground"));
    scene.CreateObject("Pool").AddComponent<GameObjectPool>();

    MovingShowcase& showcase = view.AddComponent<MovingShowcase>();
    const engine::TemplatePtr ringPoint = templates.Get("Rings/RingPoint");
    const float first = -0.5f * kStationSpacing * static_cast<float>(kShowcased.size() - 1);
    for (std::size_t i = 0; i < kShowcased.size(); ++i) {
        const glm::vec3 at{first + kStationSpacing * static_cast<float>(i), 0.0f, 0.0f};
        engine::InstantiateOptions placed;
        placed.position = at;
        engine::SceneObject* station = scene.Instantiate(ringPoint, placed);
        if (!station) {
            spdlog::error("[MovingScene] the ring point template did not build");
            return;
        }
        station->SetName(std::string("Station ") + kShowcased[i].label);
        KeepOuterHouses(*station, i == 0 ? -1 : i + 1 == kShowcased.size() ? 1 : 0);
        showcase.stations[i] = station->GetComponent<RingPoint>();

        engine::SceneObject& name = scene.CreateObject(std::string("Label ") + kShowcased[i].label);
        name.GetTransform().SetPosition(at + glm::vec3(0.0f, 7.6f, -1.0f));
        engine::WorldLabel& label = name.AddComponent<engine::WorldLabel>();
        label.label.text = kShowcased[i].label;
        label.label.height = 0.55f;
    }
}
