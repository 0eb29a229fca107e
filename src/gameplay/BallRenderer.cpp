/*
 * Draws a ball's pattern over its body and copies one ball's look onto another. The body's mesh
 * renderer and the blob shadow are looked up on first use and kept in refs that both jobs read.
 * Pattern parts are queued on the body's layer, and only while the body is live.
 */
#include "gameplay/BallRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

void BallRenderer::Fetch() const {
    if (_fetched) return;
    // Set before the lookups, so a component missing at the first call is not searched for again;
    // add both before anything asks for them.
    _fetched = true;
    _meshRenderer = Object().GetComponent<engine::MeshRenderer>();
    _shadowMesh = Object().GetComponent<engine::BlobShadowCaster>();
}

engine::MeshRenderer* BallRenderer::MeshRenderer() const {
    Fetch();
    return _meshRenderer.Get();
}

engine::BlobShadowCaster* BallRenderer::ShadowMesh() const {
    Fetch();
    return _shadowMesh.Get();
}

void BallRenderer::SetSkin(const BallRenderer& source, bool /*useScale*/) {
    engine::MeshRenderer* own = MeshRenderer();
    const engine::MeshRenderer* theirs = source.MeshRenderer();
    if (own && theirs) {
        own->SetEnabled(true);
        own->shape = theirs->shape;
        own->material = theirs->material;
        own->layer = theirs->layer;
        pattern = source.pattern;
    }
    engine::BlobShadowCaster* shadow = ShadowMesh();
    const engine::BlobShadowCaster* sourceShadow = source.ShadowMesh();
    if (shadow && sourceShadow) {
        shadow->SetEnabled(true);
        shadow->radius = sourceShadow->radius;
        shadow->opacity = sourceShadow->opacity;
        shadow->heightFade = sourceShadow->heightFade;
    }
    engine::Transform& transform = GetTransform();
    // The source's factor applies to offset and size alike: a local height of 0.1 with scaleCoeff
    // 1.5 gives height 0.15 and scale 1.5.
    transform.SetLocalPosition(source.GetTransform().LocalPosition() * source.scaleCoeff);
    transform.SetLocalScale(glm::vec3(1.0f) * source.scaleCoeff);
}

void BallRenderer::Configure(const engine::JsonReader& fields) { fields.Optional("scaleCoeff", scaleCoeff); }

void BallRenderer::CollectRender(engine::RenderCollection& collection) const {
    const engine::MeshRenderer* body = MeshRenderer();
    if (!body || !body->IsLive() || pattern.empty()) return;
    const glm::mat4 model = Object().GetTransform().LocalToWorld();
    for (const BallPatternPart& part : pattern) {
        // Read right to left, a part is scaled along its own axes, then rotated, then moved into
        // place on the model.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation);
        local = glm::scale(local, part.scale);
        collection.scene.items.push_back({part.shape, part.material, model * local, body->layer});
    }
}
