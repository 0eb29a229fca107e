#include "engine/ui/Interaction.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

Interaction Interact(UiFrame& ui, WidgetId id, const Rect& rect, bool enabled, ClickFeedback feedback) {
    const Rect screen = ui.ToScreen(rect);
    const ImRect box({screen.min.x, screen.min.y}, {screen.max.x, screen.max.y});
    Interaction result;
    if (!ImGui::ItemAdd(box, id)) return result;
    const bool wasActive = ImGui::GetActiveID() == id;
    const bool clicked = ImGui::ButtonBehavior(box, id, &result.hovered, &result.held);
    result.pressed = result.held && !wasActive;
    result.clicked = clicked && enabled;
    if (!enabled) result.held = result.pressed = false;
    if (result.clicked && feedback == ClickFeedback::Click) ui.WidgetClicked();
    return result;
}

bool InputBlocker(UiFrame& ui, WidgetId id, const Rect& rect) {
    return Interact(ui, id, rect, true, ClickFeedback::Silent).clicked;
}

void Spring::Advance(float target, float dt, float stiffness, float damping) {
    constexpr float kStep = 1.0f / 240.0f;
    while (dt > 0.0f) {
        const float step = std::min(dt, kStep);
        velocity += (stiffness * (target - value) - damping * velocity) * step;
        value += velocity * step;
        dt -= step;
    }
}

} // namespace engine::ui
