#include "core/DevScenes.h"

#include "core/GameServices.h"
#include "engine/loop/Engine.h"
#include "engine/render/ShapesScene.h"
#include "engine/ui/WidgetShowcaseView.h"
#include "gameplay/BallShowcase.h"
#include "gameplay/vfx/VfxShowcase.h"
#include "levels/StreetScene.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "ui/UiComponents.h"

#include <spdlog/spdlog.h>

namespace {

// Shows the quit popup once the controller is up (popups have no default of their own).
class PopupOnStart : public engine::Component {
protected:
    // BuildPanelScene adds this to the object that holds the UIController; on any other object it
    // does nothing.
    void Start() override {
        UIController* ui = Object().GetComponent<UIController>();
        if (!ui) return;
        const Popup::PopupParams quit = Popup::QuitGame(*ui);
        ui->PushPopup(&quit, true);
    }
};

void BuildPanelScene(engine::Scene& scene, const std::string& panelClass, GameServices& services) {
    engine::BuildShapesScene(scene);   // the street behind the panel
    engine::SceneObject& root = scene.CreateObject("UI");
    UIController& ui = root.AddComponent<UIController>();
    ui.Connect(services);
    engine::TemplateLibrary& templates = scene.GetEngine().Templates();
    engine::InstantiateOptions underUi;
    underUi.parent = &root;
    scene.Instantiate(templates.Get("UI/Panels/" + panelClass), underUi);
    // The popup panel is opened by PopupOnStart instead of being named as the default panel.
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
    scenes.RegisterNamed("shapes", engine::BuildShapesScene);
    scenes.RegisterNamed("balls", BuildBallShowcase);
    scenes.RegisterNamed("widgets", [&services](engine::Scene& scene) {
        engine::ui::WidgetShowcaseOptions options;
        options.popupOpen = true;
        scene.CreateObject("Widgets").AddComponent<engine::ui::WidgetShowcaseView>(*services.localisation, options);
    });
    scenes.RegisterNamed("effects", [&services](engine::Scene& scene) { BuildVfxScene(scene, services.localisation.get()); });
    for (const int level : {1, 5, 8, 12, 23, 40}) {   // the tutorial and each city
        scenes.RegisterNamed("level:" + std::to_string(level), [level](engine::Scene& scene) { BuildStreetScene(scene, level); });
    }
    for (const std::string& panelClass : PanelClasses()) {
        scenes.RegisterNamed("panel:" + panelClass, [&services, panelClass](engine::Scene& scene) {
            BuildPanelScene(scene, panelClass, services);
        });
    }
}
