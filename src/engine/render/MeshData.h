#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;   // metres, in the mesh's own frame
    glm::vec3 normal;     // unit length; one per face (flat shading)
    glm::vec2 uv;
};

// A triangle mesh on the CPU, counter-clockwise front faces.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

} // namespace engine
