#include "gameplay/sfx/BallSounds.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/Ball.h"
#include "gameplay/sfx/MatchSounds.h"

#include <glm/geometric.hpp>

#include <cmath>

void BallSounds::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.other || collision.contacts.empty() || !Object().CompareTag(Ball::kTag)) return;
    engine::Scene* scene = Object().GetScene();
    engine::PhysicsScene* physics = scene ? engine::PhysicsScene::Of(*scene) : nullptr;
    if (!physics || !physics->AutoSimulation()) return;
    const engine::RigidBody* body = Object().GetComponent<engine::RigidBody>();
    if (!body || body->IsKinematic()) return;
    const double now = GetTime().RealTime();
    if (_lastBounce >= 0.0 && now - _lastBounce < kMinGap) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    const float speed = std::abs(glm::dot(collision.relativeVelocity, contact.normal));
    if (match_sounds::BounceGain(speed) <= 0.0f) return;
    _lastBounce = now;
    match_sounds::Bounce(GetEngine(), match_sounds::SurfaceOf(*collision.other), speed, contact.point);
}
