/*
 * Reads a mesh's shape, material and layer mask from JSON, then adds them to the frame's scene
 * items with the object's current world matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MeshRenderer::Configure(const JsonReader& fields) {
    // Held as a signed int so that -1 can be rejected before the cast makes it a mask with every
    // bit set.
    int mask = static_cast<int>(layer);
    if (!fields.Required("shape", shape) || !fields.Optional("material", material) || !fields.Optional("layer", mask)) return;
    if (mask < 0) {
        fields.FailAt("layer", "must be at least 0");
        return;
    }
    layer = static_cast<std::uint32_t>(mask);
}

void MeshRenderer::CollectRender(RenderCollection& collection) const {
    collection.scene.items.push_back({shape, material, Object().GetTransform().LocalToWorld(), layer});
}

} // namespace engine
