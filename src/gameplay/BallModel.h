#pragma once

// Builds a ball's look onto its object, apart from BallLooks.h so that code which builds the
// body (and includes the physics headers) need not include the render ones.

struct BallLook;

namespace engine {
class SceneObject;
}

namespace ball_looks {

// Adds "Model" (MeshRenderer, BallRenderer, BlobShadow), "Ribbon" (TrailRenderer) and
// "Sparkles" (ParticleEmitter) to a ball's object.
void BuildModel(engine::SceneObject& root, const BallLook& look, float radius);

} // namespace ball_looks
