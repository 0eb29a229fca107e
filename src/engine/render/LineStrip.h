#pragma once

#include "engine/render/Gradient.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// A wide soft line through points, always turned to face the camera (the trajectory preview).
struct LineStrip {
    std::vector<glm::vec3> points;   // world metres
    float width = 0.12f;             // metres across
    Gradient gradient;               // along the length: 0 at the first point, 1 at the last
    float edgeSoftness = 0.7f;       // 0 hard edges, 1 fades from the centre line outward
    std::uint32_t layer = 1;         // drawn when it meets the camera's culling mask
    bool fogged = true;
};

} // namespace engine
