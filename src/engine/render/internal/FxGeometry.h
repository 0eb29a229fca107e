#pragma once

#include "engine/render/LineStrip.h"
#include "engine/render/RenderScene.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class ParticleSystem;
class Trail;
}

namespace engine::internal {

// Camera-facing geometry for effects, built on the CPU each frame and drawn in a few calls.
struct FxVertex {
    glm::vec3 position;   // world metres
    glm::vec2 uv;         // per style: ribbons (along 0..1, across -1..1); sprites (-1..1, -1..1)
    glm::vec4 color;      // sRGB + alpha
};

struct FxBatch {
    std::vector<FxVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

struct CameraFrame {
    glm::vec3 position;
    glm::vec3 right;
    glm::vec3 up;
};

struct RibbonPoint {
    glm::vec3 position;
    float halfWidth;   // metres
    glm::vec4 color;
    float along;       // 0..1 along the ribbon, into uv.x
};

// A strip through the points whose width lies across the view, so it never shows its edge.
void AppendRibbon(std::span<const RibbonPoint> points, const CameraFrame& camera, FxBatch& out);
// A line's colour and alpha follow its gradient by distance along it.
void AppendLine(const LineStrip& line, const CameraFrame& camera, FxBatch& out);
void AppendTrail(const Trail& trail, const CameraFrame& camera, FxBatch& out);
void AppendParticles(const ParticleSystem& system, const CameraFrame& camera, FxBatch& out);
void AppendBlobShadow(const BlobShadow& shadow, FxBatch& out);

} // namespace engine::internal
