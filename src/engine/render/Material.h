#pragma once

#include "engine/render/ColorTween.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How "_Color" and "_Color2" share a mesh. Heights are fractions of the mesh's own height
// (0 at its lowest point, 1 at its highest), so one material reads the same on any size of house.
enum class ColorMode {
    Solid,              // "_Color" everywhere
    VerticalGradient,   // "_Color" at the bottom blending to "_Color2" at the top
    StepFill,           // "_Color" below the "_Step" height, "_Color2" above it: "_Step" 1 shows only
                        // "_Color", and lowering it to 0 paints "_Color2" down from the top
};

// The look of a mesh. Colours are sRGB 0..1 as a designer picks them; the renderer lights in
// linear light. Anything with alpha below 1 goes to the transparent pass, sorted back to front.
struct Material {
    glm::vec4 color{1.0f};              // "_Color"; its alpha is the opacity
    glm::vec4 color2{1.0f};             // "_Color2"
    float step = 1.0f;                  // "_Step", 0..1
    float stepSoftness = 0.03f;         // width of the blend band at the step, fraction of the height
    ColorMode mode = ColorMode::Solid;
    float opacity = 1.0f;               // multiplies the alpha of "_Color"
    float emission = 0.0f;              // 0 lit, 1 shows the colour as it is whatever the light
    bool doubleSided = false;           // draw back faces too (thin boards, nets)
    bool fogged = true;                 // false keeps a thing crisp in the distance
    std::string texture;                // path under the assets root, multiplied with the colour;
                                        // empty for none; a missing file shows magenta
    ColorTween tween;                   // when active, replaces its target colour

    // Property access by the names the game's templates use: "_Color", "_Color2" (colours) and
    // "_Step" (float). An unknown name logs a line and changes nothing.
    bool SetColor(std::string_view name, glm::vec4 value);
    bool SetFloat(std::string_view name, float value);
    std::optional<glm::vec4> GetColor(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;
};

// A plain lit material of one colour.
inline Material SolidColor(glm::vec4 color) {
    Material m;
    m.color = color;
    return m;
}

// What the renderer draws with after tweens and opacity are applied.
struct ResolvedMaterial {
    glm::vec4 color;    // alpha = final opacity, 0..1
    glm::vec4 color2;
    float step;
    bool transparent;
};

ResolvedMaterial Resolve(const Material& material);

} // namespace engine
