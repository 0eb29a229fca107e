#pragma once

#include <string>

struct BallConfig;
struct BallsCollectionConfig;

namespace engine {
class Engine;
class SceneObject;
class TemplateLibrary;
}

// The ball templates, one per catalogue ball, built in code from the ball's look and registered
// under the ball's template path ("Balls/Ball01_Starter"), so that every ball of the catalogue
// has a template however the catalogue grows.
//
// A ball's tree:
//   <root>   tag "ball"; RigidBody, Collider (sphere, the net collider), Ball
//     Model     MeshRenderer (the body), BallRenderer (the pattern), BlobShadow
//     Ribbon    TrailRenderer
//     Sparkles  ParticleEmitter
namespace ball_prefabs {

// Basketball-sized for the street: the ring points' rims are 0.23 m in radius.
inline constexpr float kRadius = 0.12f;
inline constexpr float kMass = 0.6f;          // kg
inline constexpr float kDrag = 0.0f;          // 1/s
inline constexpr float kAngularDrag = 0.3f;   // 1/s: the back spin dies down on the rim
inline constexpr float kBounciness = 0.7f;
inline constexpr float kFriction = 0.5f;

void BuildBall(engine::SceneObject& root, const BallConfig& config);

// Registers a builder for every ball of the catalogue (a path already registered is refused and
// logged by the library). Returns how many were registered.
int RegisterBallPrefabs(engine::TemplateLibrary& templates, const BallsCollectionConfig& catalogue);
// The same for the catalogue at "Balls/BallsCollectionConfig" of the engine's resources (0, and
// the resource store's log line, when it cannot be read). Call once, before the game scene loads.
int RegisterBallPrefabs(engine::Engine& engine);

} // namespace ball_prefabs
