#pragma once

#include "engine/render/Fog.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem;
class Trail;

// A vertical gradient behind everything: the street's sky. sRGB colours.
struct SkyGradient {
    glm::vec3 top{0.33f, 0.62f, 0.95f};
    glm::vec3 horizon{0.99f, 0.86f, 0.72f};
    glm::vec3 ground{0.80f, 0.74f, 0.70f};   // below the horizon, where no ground covers it
    float sunGlow = 0.35f;                   // 0..1, a warm halo around the sun's direction
};

// Soft outdoor light: a sun plus sky and ground bounce. Colours are linear light multipliers.
struct Lighting {
    glm::vec3 sunDirection{0.2f, 0.75f, 0.65f};   // toward the sun, any length
    glm::vec3 sunColor{0.58f, 0.55f, 0.49f};
    glm::vec3 skyAmbient{0.49f, 0.53f, 0.62f};
    glm::vec3 groundAmbient{0.42f, 0.38f, 0.35f};
    float wrap = 0.6f;   // 0 hard terminator; higher lets light wrap past it (softer shading)
    float rim = 0.12f;    // a light edge on silhouettes
};

struct Environment {
    SkyGradient sky;
    Fog fog;
    Lighting light;
};

// One mesh to draw.
struct RenderItem {
    Shape shape;
    Material material;
    glm::mat4 world{1.0f};
    std::uint32_t layer = 1;   // drawn when it meets the camera's culling mask
};

// A soft dark disc on the ground under an object.
struct BlobShadow {
    glm::vec3 position{0.0f};   // on the ground, world metres
    float radius = 0.4f;        // metres
    float opacity = 0.35f;      // darkness at the centre, 0..1
};

// Text floating in the world, facing the camera ("+3$" over a hoop).
struct Label {
    std::string text;                      // UTF-8; characters the font lacks show as '?'
    glm::vec3 position{0.0f};              // centre of the text, world metres
    float height = 0.5f;                   // metres per line
    glm::vec4 color{1.0f};                 // sRGB + alpha
    glm::vec4 outlineColor{0.1f, 0.1f, 0.2f, 0.9f};
    float outlineWidth = 0.08f;            // fraction of the height; 0 for none
    bool onTop = true;                     // drawn over the scene instead of hidden behind it
};

// Everything one frame draws, filled by the caller and read by Renderer::Render.
// Lines, particle systems and trails are the caller's objects; they must stay alive and unchanged
// until Render returns. Clear() keeps the vectors' memory for the next frame.
struct RenderScene {
    Environment environment;
    std::vector<RenderItem> items;
    std::vector<BlobShadow> shadows;
    std::vector<Label> labels;
    std::vector<const LineStrip*> lines;
    std::vector<const ParticleSystem*> particles;
    std::vector<const Trail*> trails;

    void Clear() {
        items.clear();
        shadows.clear();
        labels.clear();
        lines.clear();
        particles.clear();
        trails.clear();
    }
};

} // namespace engine
