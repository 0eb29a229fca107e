#pragma once

// The scene UI of a test engine, drawn on a headless host frame by frame and pressed like a
// finger: hover, press, release.

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/loop/Engine.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiHost.h"

namespace testing_support {

// Draws the loaded scenes' UI once (the host is made on first use).
inline void DrawUiFrame(engine::Engine& engine, std::unique_ptr<engine::ui::UiHost>& ui, float dt = 1.0f / 60.0f) {
    if (!ui) ui = engine::ui::UiHost::CreateHeadless({});
    engine::ui::UiFrame& frame = ui->BeginFrame(dt);
    engine::ui::DrawSceneUi(engine, frame);
    ui->EndFrame();
}

// One engine frame, then its UI.
inline void RunUiFrame(engine::Engine& engine, std::unique_ptr<engine::ui::UiHost>& ui, float dt = 1.0f / 60.0f) {
    engine.RunFrame();
    DrawUiFrame(engine, ui, dt);
}

// The last UI frame's tap target of that name; null when it was not drawn.
inline const engine::ui::TapTarget* FindTapTarget(const engine::ui::UiHost& ui, std::string_view name) {
    for (const engine::ui::TapTarget& target : ui.TapTargets())
        if (target.name == name) return &target;
    return nullptr;
}

// Hover, press and release at `at` (a frame each, `frame` runs one), then the pointer leaves:
// a click on the release frame.
template <class RunFrame>
void TapAt(engine::ui::UiHost& ui, glm::vec2 at, RunFrame&& frame) {
    for (const bool down : {false, true, false}) {
        ui.SetPointer(at, down);
        frame();
    }
    ui.SetPointerAway();
    frame();
}

} // namespace testing_support
