#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Easing.h"

namespace engine {

enum class MaterialColor { Color, Color2 };

// A material colour on its way from `from` to `to`. The caller owns the clock: it sets
// `progress` (0..1, e.g. elapsed seconds / duration) each frame; the renderer only reads it.
struct ColorTween {
    bool active = false;
    MaterialColor target = MaterialColor::Color;
    glm::vec4 from{1.0f};   // sRGB + alpha
    glm::vec4 to{1.0f};
    float progress = 0.0f;
    Easing easing = Easing::SmoothStep;

    glm::vec4 Evaluate() const;
};

} // namespace engine
