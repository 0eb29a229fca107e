#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/render/Image.h"
#include "engine/render/RenderScene.h"

namespace engine {

// Where an icon is seen from: an orthographic camera looking along `viewDirection` at `center`,
// `halfExtent` metres from the centre to each edge of the square picture.
struct IconView {
    int size = 128;                          // pixels across and down
    glm::vec3 center{0.0f};                  // world metres
    float halfExtent = 1.0f;                 // world metres
    glm::vec3 viewDirection{0.0f, 0.0f, -1.0f};
    int samples = 2;                         // per pixel along each axis (2: 4 samples, smooth edges)
    Lighting light;
};

// Paints meshes into a picture on the CPU, lit as the renderer lights the street, on a clear
// background (straight alpha). No GL context is needed, so icons are the same in a window,
// headless and in tests. Shapes are traced as their smooth solids (a sphere is round, not
// faceted); textures and fog are left out, the colour modes are kept.
Image PaintIcon(std::span<const RenderItem> items, const IconView& view);

} // namespace engine
