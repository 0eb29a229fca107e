#pragma once

#include "engine/render/Shape.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <unordered_map>

namespace engine::internal {

// A shape's mesh on the GPU.
struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Builds each distinct shape's mesh once, on first use, and keeps it for the renderer's life.
// Needs a current GL context.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const Shape& shape);
    std::size_t Size() const { return _meshes.size(); }

private:
    std::unordered_map<Shape, GpuMesh, ShapeHash> _meshes;
    bool _warnedGrowth = false;
};

} // namespace engine::internal
