#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>

namespace engine::ui {

// The pointer's relation to one widget this frame. ImGui 1.86 semantics: `clicked` is true on
// the frame the pointer is released over the widget it was pressed on; a press that slides
// off before the release clicks nothing.
struct Interaction {
    bool hovered = false;
    bool held = false;      // pressed on this widget and not released yet (may be off it now)
    bool pressed = false;   // the press started this frame
    bool clicked = false;
};

// Whether a click on a widget is heard: buttons, switches and sliders give the UI's click
// (UiHost::SetClickHandler); surfaces that only catch or carry the pointer (a blocker behind a
// popup, a list being scrolled, a card being dragged) are silent.
enum class ClickFeedback : std::uint8_t { Click, Silent };

// Registers `rect` as a widget that takes the pointer. Earlier widgets win where they overlap.
// A disabled widget still takes the pointer (nothing under it reacts) but never clicks.
Interaction Interact(UiFrame& ui, WidgetId id, const Rect& rect, bool enabled = true,
                     ClickFeedback feedback = ClickFeedback::Click);

// Takes every press inside `rect` so that nothing below reacts (a dimmed background behind a
// popup); returns true when it was tapped.
bool InputBlocker(UiFrame& ui, WidgetId id, const Rect& rect);

// A damped spring towards a target, advanced in small steps so that long frames stay stable.
struct Spring {
    float value = 0.0f;
    float velocity = 0.0f;
    void Advance(float target, float dt, float stiffness, float damping);
};

} // namespace engine::ui
