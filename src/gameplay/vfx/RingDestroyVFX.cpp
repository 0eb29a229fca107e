/*
 * Throws a set of rigid bodies apart and puts them back for the next use. Init() records the
 * pieces and their local poses, Activate() restores those poses and starts the clock, and the next
 * FixedUpdate() sets off the blast. Update() returns the object once the time is up, and
 * Deactivate() drops a blast that has not happened yet. The caller has to place the object between
 * activation and that physics step, since the blast centre is worked out from its pose then.
 */
#include "gameplay/vfx/RingDestroyVFX.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/vfx/EffectParts.h"

namespace {

void CollectBodies(engine::SceneObject& object, std::vector<engine::RigidBody*>& out) {
    for (engine::RigidBody* body : object.GetComponents<engine::RigidBody>()) out.push_back(body);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectBodies(object.Child(i), out);
}

}  // namespace

void RingDestroyVFX::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    if (!fields.Optional("liveTime", _liveTime) || !fields.Optional("explosionPoint", _explosionPoint) ||
        !fields.Optional("power", _power) || !fields.Optional("explosionRadius", _explosionRadius))
        return;
    // The negated comparisons catch NaN too, and the chain reports just the first bad field.
    if (!(_liveTime > 0.0f)) fields.FailAt("liveTime", "must be above 0");
    else if (!(_power >= 0.0f)) fields.FailAt("power", "must not be negative");
    else if (!(_explosionRadius > 0.0f)) fields.FailAt("explosionRadius", "must be above 0");
}

// Fills three lists in step: index i is the same piece in `_rigidbodies`, `_positions` and
// `_rotations`. They are cleared first, so a second call does not double the pieces, and it takes
// the poses of that moment as the resting ones.
void RingDestroyVFX::Init() {
    std::vector<engine::RigidBody*> bodies;
    CollectBodies(Object(), bodies);
    _rigidbodies.clear();
    _positions.clear();
    _rotations.clear();
    for (engine::RigidBody* body : bodies) {
        _rigidbodies.emplace_back(body);
        _positions.push_back(body->GetTransform().LocalPosition());
        _rotations.push_back(body->GetTransform().LocalRotation());
    }
    if (_rigidbodies.empty()) spdlog::warn("[VFX] {} has no pieces to break the board into", Object().Name());
    _particles = vfx_parts::CollectEmitters(Object());
}

void RingDestroyVFX::Activate() {
    // Gathers the pieces if Init() has not run yet; this must come before the loop moves anything.
    if (_rigidbodies.empty() && _particles.empty()) Init();
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
        engine::RigidBody* body = _rigidbodies[i].Get();
        if (!body) continue;
        body->GetTransform().SetLocalPose(_positions[i], _rotations[i]);
        // The last use left the pieces moving; without this they would carry that motion into the
        // new blast.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The time counts from activation, not from the blast, and does not wait for longer particle
    // cycles.
    _endTime = GetTime().GameTime() + _liveTime;
    _pendingExplosion = true;
}

void RingDestroyVFX::Deactivate() {
    vfx_parts::StopAndClear(_particles);
    _pendingExplosion = false;
    _endTime = std::numeric_limits<double>::max();
}

void RingDestroyVFX::FixedUpdate() {
    if (_pendingExplosion) Explode();
}

void RingDestroyVFX::Explode() {
    // Cleared first, so one activation gives one blast.
    _pendingExplosion = false;
    vfx_parts::Restart(_particles);
    const glm::vec3 centre = GetTransform().TransformPoint(_explosionPoint);
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
        engine::RigidBody* body = _rigidbodies[i].Get();
        if (!body) continue;
        // From the objects' poses, which are where the pool's caller just put them; the bodies
        // catch up at the coming step.
        const glm::vec3 away = body->GetTransform().Position() - centre;
        const float distance = glm::length(away);
        // Falls off in a straight line to zero at the radius: with power 10 and radius 2.5, a
        // piece 1 m away gets 10 * (1 - 0.4) = 6, and one at 2.5 m or beyond gets 0.
        const float strength = _power * std::max(0.0f, 1.0f - distance / _explosionRadius);
        // A piece right at the centre has no direction of its own, and dividing by its distance
        // would give NaN, so it goes along the object's forward axis.
        const glm::vec3 direction = distance > 1e-4f ? away / distance : GetTransform().Forward();
        body->AddForce(direction * strength, engine::ForceMode::Impulse);
        // Pieces spin away from the break, each its own way.
        const float turn = (i % 2 == 0 ? 1.0f : -1.0f) * 0.15f * strength;
        // A strength of 6 gives a turn of 0.9 about forward and 0.45 about right for even pieces,
        // and the same with a minus sign for odd ones.
        body->AddTorque(GetTransform().Forward() * turn + GetTransform().Right() * (0.5f * turn), engine::ForceMode::Impulse);
    }
}

void RingDestroyVFX::Update() {
    if (GetTime().GameTime() + engine::Time::kEpsilon < _endTime) return;
    _endTime = std::numeric_limits<double>::max();
    vfx_parts::ReturnToPool(Object());
}
