#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

// How design units map to the screen. Layouts are written for a reference screen of
// 1280 x 720 design units; a real screen of any size shows the same layout scaled so that
// the reference fits (the canvas grows along the longer side instead of letterboxing).
//
// Screen units are what the window and the pointer use (SDL window coordinates, 96 DPI in
// headless runs). DPI does not change the layout's proportions, since everything scales with
// the window; it sets what must stay physically constant: the pointer slop before a press
// becomes a drag, and (with the framebuffer scale of high-DPI windows) the pixel size the
// fonts are rasterised at so that text stays sharp.
struct UiScaleDefinition {
    glm::vec2 referenceSize{1280.0f, 720.0f};   // design units
    float referenceDpi = 96.0f;
    float dragSlopAtReferenceDpi = 6.0f;        // screen units
};

struct UiScale {
    float scale = 1.0f;                 // screen units per design unit
    glm::vec2 canvasSize{1280.0f, 720.0f};   // the whole screen in design units
    float dpi = 96.0f;
    float framebufferScale = 1.0f;      // pixels per screen unit (2 on a "retina" window)
    float dragSlop = 6.0f;              // screen units a press may move before it is a drag

    // Pixels per design unit: what fonts and sprites are rasterised for.
    float RasterScale() const { return scale * framebufferScale; }
};

// `screenSize` in screen units; a `dpi` of 0 or less (unknown to SDL) counts as the reference.
UiScale ComputeUiScale(const UiScaleDefinition& definition, glm::vec2 screenSize, float dpi,
                       float framebufferScale = 1.0f);

} // namespace engine::ui
