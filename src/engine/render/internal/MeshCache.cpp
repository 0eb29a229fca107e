/*
 * Uploads a shape's mesh to GL buffers the first time it is asked for and answers later requests
 * from a map. The entry holds the GL names, the index count and the bounds, while the vertex data
 * on the CPU side is dropped after the upload. Entries stay until the cache is destroyed, so
 * memory grows with the number of distinct shapes.
 */
#include "engine/render/internal/MeshCache.h"

#include "engine/render/MeshBuilder.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstddef>

namespace engine::internal {
namespace {

// Far more shapes than a street has: someone is making a new shape per frame (say, animating a
// size) instead of scaling the world matrix.
constexpr std::size_t kManyShapes = 4096;

} // namespace

// The GL context must still be current here, or the deletes have nothing to act on.
MeshCache::~MeshCache() {
    for (auto& [shape, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

// The returned reference stays valid while later shapes are added, because unordered_map does not
// move its elements when it rehashes.
const GpuMesh& MeshCache::Get(const Shape& shape) {
    if (auto it = _meshes.find(shape); it != _meshes.end()) return it->second;

    const MeshData data = BuildMesh(shape);
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    mesh.boundsMin = data.boundsMin;
    mesh.boundsMax = data.boundsMax;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this must come while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Locations 0, 1 and 2 must match the layout of kMeshVertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);

    // The + 1 counts the mesh about to be inserted, so the warning comes with shape number 4096.
    if (_meshes.size() + 1 == kManyShapes && !_warnedGrowth) {
        _warnedGrowth = true;
        spdlog::warn("[Renderer] {} distinct shapes cached; scale through the world matrix instead of new sizes",
                     kManyShapes);
    }
    return _meshes.emplace(shape, mesh).first->second;
}

} // namespace engine::internal
