#pragma once

#include <glm/vec3.hpp>

#include <optional>

namespace engine {

// Colour grading of the finished picture, in display (sRGB) space, per channel:
//   c = gain * (c + lift * (1 - c)), then c^(1 / gamma), then contrast about mid-grey, then
//   saturation against the pixel's luma. The defaults change nothing.
struct ColorGrading {
    glm::vec3 lift{0.0f};    // raises the shadows toward white; 0 leaves them
    glm::vec3 gamma{1.0f};   // above 1 brightens the mid-tones
    glm::vec3 gain{1.0f};    // scales the highlights
    float contrast = 1.0f;   // 1 leaves it; above 1 pushes tones away from mid-grey
    float saturation = 1.0f; // 0 grey, 1 as drawn, above 1 more colourful
};

// Darkened corners: from `1 - smoothness` of the way out from the centre to the corners the
// picture fades toward `color`, reaching `intensity` at the very corners.
struct Vignette {
    float intensity = 0.0f;    // 0..1
    float smoothness = 0.6f;   // 0..1: how far in from the corners the fade starts
    glm::vec3 color{0.0f};     // sRGB
};

struct PostProcessSettings {
    ColorGrading grading;
    Vignette vignette;
};

// How a frame goes from the scene to the window, beyond drawing it: what the view camera asks
// for (anti-aliasing, post-processing) and what the display settings say (render scale, shadows).
struct FrameEffects {
    bool antiAliasing = false;                         // FXAA over the finished picture
    std::optional<PostProcessSettings> postProcessing;  // grading and vignette when set
    float renderScale = 1.0f;   // the scene's pixel size against the window's, (0, 1]; scaled up after
    bool blobShadows = true;    // the soft shadow discs under objects
};

} // namespace engine
