#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <string_view>

namespace engine::ui {

struct PanelCardStyle {
    Tone header = Tone::Blue;
    float rounding = 30.0f;
    float headerHeight = 74.0f;
    float titleSize = 40.0f;
};

// A popup's body: a white rounded card with a coloured ribbon header carrying the title, an
// outline and a soft shadow. Returns the content area below the header.
Rect PanelCard(UiFrame& ui, const Rect& rect, std::string_view title, const PanelCardStyle& style = {});

// Dims everything below the current modal layer (call it first in the layer, which already
// keeps the pointer from the layers below). Returns true when the dimmed area around the
// layer's widgets was tapped, one frame late. `opacity` 0..1.
bool Backdrop(UiFrame& ui, WidgetId id, float opacity);

} // namespace engine::ui
