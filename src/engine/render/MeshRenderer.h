#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Shape.h"

#include <cstdint>

namespace engine {

// A lit mesh at its object's pose. Template: {"type": "MeshRenderer", "shape": {...},
// "material": {...}, "layer": 1} (see RenderJson.h); "shape" is required.
class MeshRenderer : public RenderComponent {
public:
    Shape shape;
    Material material;               // change it at run time: "_Color", "_Step", tweens
    std::uint32_t layer = 1;         // drawn when it meets the camera's culling mask

    Material& GetMaterial() { return material; }
    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;
};

} // namespace engine
