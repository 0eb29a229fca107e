#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Shape.h"

namespace engine {
class BlobShadowCaster;
class MeshRenderer;
}

// One painted piece of a ball's model (a seam, a stripe, a dot), in the model's frame.
struct BallPatternPart {
    engine::Shape shape;
    engine::Material material;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// A ball's look: the body's mesh renderer on this object, the pattern drawn over it, and the
// blob shadow under it. It sits on the ball's "Model" child, so a skin copy can move and scale
// the model without touching the ball's body.
//
// Template: {"type": "BallRenderer", "scaleCoeff": 1}. The pattern is set by the code that
// builds the ball's template (a part list does not read well as JSON).
class BallRenderer : public engine::RenderComponent {
public:
    // The model's scale relative to the ball (and the factor on its local position).
    float scaleCoeff = 1.0f;
    std::vector<BallPatternPart> pattern;

    // The body's renderer and the shadow, found on this object; null when there are none
    // (the trajectory ball's renderer is destroyed).
    engine::MeshRenderer* MeshRenderer() const;
    engine::BlobShadowCaster* ShadowMesh() const;

    // Takes on `source`'s look: its body mesh, pattern and material, its shadow's look, and its
    // model offset and scale. `useScale` changes nothing: the source's scaleCoeff always applies.
    void SetSkin(const BallRenderer& source, bool useScale);

    void Configure(const engine::JsonReader& fields) override;
    // The pattern, while the body's renderer draws.
    void CollectRender(engine::RenderCollection& collection) const override;

private:
    void Fetch() const;

    mutable bool _fetched = false;
    mutable engine::Ref<engine::MeshRenderer> _meshRenderer;
    mutable engine::Ref<engine::BlobShadowCaster> _shadowMesh;
};
