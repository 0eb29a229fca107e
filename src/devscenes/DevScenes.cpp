#include "devscenes/DevScenes.h"

#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/ILevelFactory.h"
#include "devscenes/BallShowcase.h"
#include "devscenes/MovingDevScene.h"
#include "devscenes/ShapesScene.h"
#include "devscenes/StreetPalette.h"
#include "devscenes/StreetScene.h"
#include "devscenes/TargetsDevScene.h"
#include "devscenes/VfxShowcase.h"
#include "devscenes/WidgetShowcaseView.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/RingPoint.h"
#include "levels/StationLevel.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "ui/UiComponents.h"

#include <spdlog/spdlog.h>

namespace {

// Shows the quit popup once the controller is up (popups have no default of their own).
class PopupOnStart : public engine::Component {
protected:
    void Start() override {
        UIController* ui = Object().GetComponent<UIController>();
        if (!ui) return;
        const Popup::PopupParams quit = Popup::QuitGame(*ui);
        ui->PushPopup(&quit, true);
    }
};

// A house's look follows the goal colouring of the HouseColorize it dresses: "_Color2" and
// "_Step" of the mesh on its object.
class HouseColorizeLook : public engine::Component {
protected:
    void Update() override {
        const HouseColorize* house = Object().GetComponentInParent<HouseColorize>();
        engine::MeshRenderer* mesh = Object().GetComponent<engine::MeshRenderer>();
        if (!house || !mesh) return;
        mesh->material.color2 = house->Color2();
        mesh->material.step = house->Step();
    }
};

// The hoop scene's level source: its one station, as level 1, every time.
class StationLevelFactory : public engine::Component, public ILevelFactory {
public:
    engine::Ref<Level> level;

    Level* StartLevelImmediate(int) override { return level.Get(); }
    Level* StartPreloadedLevel() override { return level.Get(); }
    void PreloadLevel(int) override {}
    bool IsPreloaded() const override { return false; }
    void OverrideLevelScoringConfig(int, float, float) override {}
};

// Neighbouring houses in different colours of the street's palette.
void PaintWalls(engine::SceneObject* houseLook, std::size_t index) {
    engine::SceneObject* walls = houseLook ? houseLook->FindInDescendants("Walls") : nullptr;
    if (engine::MeshRenderer* mesh = walls ? walls->GetComponent<engine::MeshRenderer>() : nullptr)
        mesh->material.color = street_palette::kWalls[(index * 2 + 1) % street_palette::kWalls.size()];
}

// One ring point with its ball and camera, played as a one-station level that never ends.
void BuildHoopScene(engine::Scene& scene, GameServices& services) {
    engine::SceneObject* root = scene.Instantiate(scene.GetEngine().Templates().Get("DevScenes/Hoop/HoopScene"));
    if (!root) return;
    RingPoint* station = root->GetComponentInChildren<RingPoint>();
    StationLevel* level = root->GetComponentInChildren<StationLevel>();
    if (!station || !level) {
        spdlog::error("[DevScenes] the hoop scene lacks its station or its level");
        return;
    }
    for (const char* far : {"Far House L", "Far House R", "Far House L2", "Far House R2"})
        PaintWalls(root->Find(far), static_cast<std::size_t>(far[10] == 'L' ? 4 : 5) + std::string_view(far).size());
    level->SetStation(station);
    level->levelIndex = 1;
    StationLevelFactory& factory = level->Object().AddComponent<StationLevelFactory>();
    factory.level = level;
    // A dev scene plays on a new profile and never touches the player's save.
    ConnectMatchScene(*root, services, GameSceneOptions{}, &factory);
}

void BuildPanelScene(engine::Scene& scene, const std::string& panelClass, GameServices& services) {
    BuildShapesScene(scene);   // the street behind the panel
    engine::SceneObject& root = scene.CreateObject("UI");
    UIController& ui = root.AddComponent<UIController>();
    ui.Connect(services);
    engine::TemplateLibrary& templates = scene.GetEngine().Templates();
    engine::InstantiateOptions underUi;
    underUi.parent = &root;
    scene.Instantiate(templates.Get("UI/Panels/" + panelClass), underUi);
    if (panelClass == "Popup") {
        root.AddComponent<PopupOnStart>();
    } else {
        ui.defaultPanel = panelClass;
        scene.Instantiate(templates.Get("UI/Panels/Popup"), underUi);   // for the popups it opens
    }
}

} // namespace

void RegisterDevScenes(engine::Engine& engine, GameServices& services) {
    engine::SceneRegistry& scenes = engine.Scenes().Registry();
    engine.Components().Register<HouseColorizeLook>("HouseColorizeLook");
    engine.Components().Register<VfxShowcase>("VfxShowcase");
    scenes.RegisterNamed("shapes", BuildShapesScene);
    scenes.RegisterNamed("hoop", [&services](engine::Scene& scene) { BuildHoopScene(scene, services); });
    scenes.RegisterNamed("targets", [&services](engine::Scene& scene) { BuildHoopScene(scene, services); AddTargetsToHoopScene(scene); });
    scenes.RegisterNamed("balls", BuildBallShowcase);
    scenes.RegisterNamed("widgets", [&services](engine::Scene& scene) {
        WidgetShowcaseOptions options;
        options.popupOpen = true;
        scene.CreateObject("Widgets").AddComponent<WidgetShowcaseView>(*services.localisation, options);
    });
    scenes.RegisterNamed("effects", [&services](engine::Scene& scene) { BuildVfxScene(scene, services.localisation.get()); });
    scenes.RegisterNamed("moving", BuildMovingScene);
    for (const int level : {1, 5, 8, 12, 23, 40}) {   // the tutorial and each city
        scenes.RegisterNamed("level:" + std::to_string(level), [level](engine::Scene& scene) { BuildStreetScene(scene, level); });
    }
    for (const std::string& panelClass : PanelClasses()) {
        scenes.RegisterNamed("panel:" + panelClass, [&services, panelClass](engine::Scene& scene) {
            BuildPanelScene(scene, panelClass, services);
        });
    }
}
