#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <optional>
#include <string_view>

namespace engine::ui {

struct ProgressBarStyle {
    std::optional<Color> fill;   // default: the theme's green
    float labelSize = 0.0f;      // 0: 60 % of the bar's height
};

// A rounded bar filled to `fraction` (0..1) with a glossy fill, an outline and an optional
// centred label such as "7$/10$". Stateless: animating the fraction is the caller's.
void ProgressBar(UiFrame& ui, const Rect& rect, float fraction, std::string_view label = {},
                 const ProgressBarStyle& style = {});

} // namespace engine::ui
