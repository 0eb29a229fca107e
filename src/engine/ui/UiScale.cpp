#include "engine/ui/UiScale.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine::ui {

UiScale ComputeUiScale(const UiScaleDefinition& definition, glm::vec2 screenSize, float dpi, float framebufferScale) {
    UiScale result;
    // A minimised or not yet sized window keeps the reference layout rather than a tiny one.
    const glm::vec2 screen = screenSize.x >= 1.0f && screenSize.y >= 1.0f ? screenSize : definition.referenceSize;
    const glm::vec2 fit = screen / definition.referenceSize;
    result.scale = std::min(fit.x, fit.y);
    result.canvasSize = screen / result.scale;
    result.dpi = dpi > 0.0f ? dpi : definition.referenceDpi;
    result.framebufferScale = framebufferScale > 0.0f ? framebufferScale : 1.0f;
    // SDL reports DPI in pixels; a high-DPI window measures in units of several pixels.
    const float unitsPerInch = result.dpi / result.framebufferScale;
    result.dragSlop = definition.dragSlopAtReferenceDpi * unitsPerInch / definition.referenceDpi;
    return result;
}

} // namespace engine::ui
