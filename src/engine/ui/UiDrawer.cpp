/*
 * Walks the loaded scenes for live components on active objects that are also drawers, sorts them
 * by order and calls them in turn. The list is complete before the first OnUi runs, so a drawer
 * that changes a scene does not disturb the walk.
 */
#include "engine/ui/UiDrawer.h"

#include "engine/loop/Engine.h"
#include "engine/ui/UiFrame.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace engine::ui {

void DrawSceneUi(Engine& engine, UiFrame& ui) {
    struct Entry {
        Ref<Component> component;
        UiDrawer* drawer;
        int order;
    };
    std::vector<Entry> drawers;
    SceneManager& scenes = engine.Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const Scene& scene = scenes.SceneAt(i);
        if (!scene.IsLoaded()) continue;
        scene.ForEachObject([&](SceneObject& object) {
            if (!object.ActiveInHierarchy()) return;
            for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
                Component& component = object.ComponentAt(c);
                if (!component.IsLive()) continue;
                // A cross-cast: UiDrawer is a separate base beside Component, so only the run-time
                // type tells whether the object has both.
                if (auto* drawer = dynamic_cast<UiDrawer*>(&component)) drawers.push_back({&component, drawer, drawer->UiOrder()});
            }
        });
    }
    std::stable_sort(drawers.begin(), drawers.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (Entry& entry : drawers) {
        // An earlier drawer may have ended this component, so the raw drawer pointer is used only
        // after the Ref still resolves.
        Component* component = entry.component.Get();
        if (!component || !component->IsLive()) continue;
        try {
            entry.drawer->OnUi(ui);
        } catch (const std::exception& e) {
            spdlog::error("[UiHost] the UI of \"{}\" threw: {}", component->Object().Name(), e.what());
        }
    }
}

} // namespace engine::ui
