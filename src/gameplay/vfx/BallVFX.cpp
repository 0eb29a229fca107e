/*
 * Runs a pooled physics copy of the ball that ends its own flight. Activate clears leftover motion
 * and trails and sets a deadline, and Update waits for the height limit or that deadline before
 * handing the object back. SetSkin is separate from the flight and only changes the look.
 * _inFlight makes the hand-back happen once per activation.
 */
#include "gameplay/vfx/BallVFX.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/vfx/EffectParts.h"

void BallVFX::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    fields.Optional("deadHeight", _deadHeight);
    // The negated comparison also rejects NaN, which a test for zero or below would let through.
    if (fields.Optional("liveTime", _liveTime) && !(_liveTime > 0.0f)) fields.FailAt("liveTime", "must be above 0");
}

void BallVFX::Init() {
    _rigidBody = Object().GetComponent<engine::RigidBody>();
    _renderer = Object().GetComponentInChildren<engine::MeshRenderer>();
    if (!_rigidBody) spdlog::warn("[VFX] {} has no rigid body; the miss copy will hang in the air", Object().Name());
}

void BallVFX::Activate() {
    if (!_rigidBody) Init();
    if (engine::RigidBody* body = _rigidBody.Get()) {
        // The body is reused, so speed and spin from its last fall would carry over into this one.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // A trail left from its last fall would be drawn across the street to the new place.
    for (engine::TrailRenderer* trail : Object().GetComponents<engine::TrailRenderer>()) trail->Clear();
    _inFlight = true;
    // The deadline counts from activation: started at 10 s of game time with the default liveTime,
    // the flight ends at 14 s at the latest.
    _endTime = GetTime().GameTime() + _liveTime;
}

void BallVFX::Deactivate() {
    _inFlight = false;
    _endTime = std::numeric_limits<double>::max();
}

void BallVFX::Update() {
    if (!_inFlight) return;
    const bool gone = GetTransform().Position().y < _deadHeight;
    if (!gone && GetTime().GameTime() + engine::Time::kEpsilon < _endTime) return;
    // The state is cleared before the hand-back, so a later Update returns early until the next
    // Activate.
    _inFlight = false;
    _endTime = std::numeric_limits<double>::max();
    vfx_parts::ReturnToPool(Object());
}

void BallVFX::SetSkin(const engine::SceneObject& ball) {
    if (!_renderer) Init();
    engine::MeshRenderer* own = _renderer.Get();
    const engine::MeshRenderer* source = ball.GetComponentInChildren<engine::MeshRenderer>();
    if (!own || !source) {
        if (!own) spdlog::warn("[VFX] {} has no mesh renderer to take the ball's look", Object().Name());
        return;
    }
    own->shape = source->shape;
    own->material = source->material;
    own->layer = source->layer;
    if (&own->Object() == &Object()) return;  // the copy's look sits on its body; nothing to place
    // Where the ball's model sits relative to the ball (its offset and scale), without the
    // ball's own world scale, which the copy's body does not have.
    const engine::Transform& ballPose = ball.GetTransform();
    // The frame holds only the ball's position and rotation, so the ball's scale remains in
    // `relative`. A ball scaled to 0.3 with an unscaled model gives a model scale of 0.3 on the
    // copy.
    const glm::mat4 ballFrame = glm::translate(glm::mat4(1.0f), ballPose.Position()) * glm::mat4_cast(ballPose.Rotation());
    const glm::mat4 relative = glm::inverse(ballFrame) * source->Object().GetTransform().LocalToWorld();
    const glm::vec3 translation(relative[3]);
    // The length of each column is the scale along that axis.
    const glm::vec3 scale(glm::length(glm::vec3(relative[0])), glm::length(glm::vec3(relative[1])),
                          glm::length(glm::vec3(relative[2])));
    // A collapsed axis would mean a division by zero below. The shape, material and layer are
    // already taken over by then, and the model keeps its earlier pose.
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f)) return;
    // Dividing the scale out leaves unit columns, which quat_cast needs to give a proper rotation.
    const glm::mat3 turn(glm::vec3(relative[0]) / scale.x, glm::vec3(relative[1]) / scale.y,
                         glm::vec3(relative[2]) / scale.z);
    const glm::quat rotation = glm::quat_cast(turn);
    engine::Transform& model = own->Object().GetTransform();
    model.SetLocalPose(translation, rotation);
    model.SetLocalScale(scale);
}
