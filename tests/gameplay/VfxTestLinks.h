#pragma once

// The physics half of the effects tests' set-up, kept apart because the physics and render
// headers cannot share a translation unit (both name an engine::ShapeKind).

class RingPoint;
namespace engine {
class SceneObject;
}

// The station's ball in play is `ball` (its collider): the only one that scores there.
void LinkBallInPlay(RingPoint& station, engine::SceneObject& ball);

namespace engine {
class Scene;
}
// The scene's physics running on its own, or stepped by hand (as while the player aims).
void SetAutoSimulation(engine::Scene& scene, bool on);
void StepByHand(engine::Scene& scene, float seconds);
