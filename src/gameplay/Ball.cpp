#include "gameplay/Ball.h"

// The ball's body and fail timer. Its look and trails are in BallTrails.cpp: the engine's physics
// and render headers do not go into one file.

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include "collection/CatalogueJson.h"
#include "engine/assets/JsonReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void Ball::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    if (fields.Has("ballType")) collection_json::ReadEnumName(fields.At("ballType"), _type);
}

void Ball::Fetch() const {
    if (_fetched) return;
    _fetched = true;
    _rigidbody = Object().GetComponent<engine::RigidBody>();
    _netCollider = Object().GetComponent<engine::Collider>();
}

engine::RigidBody* Ball::Rigidbody() const {
    Fetch();
    return _rigidbody.Get();
}

engine::Collider* Ball::NetCollider() const {
    Fetch();
    return _netCollider.Get();
}

void Ball::SetFailTimer(bool state) {
    _failTimerStarted = state;
    _prevPosition = glm::vec3(0.0f);
    _failTimerStartTime = GetTime().GameTime();
    // A ball armed while standing at the origin must not inherit an old moving time.
    _prevMovingTime = _failTimerStartTime;
}

void Ball::FixedUpdate() {
    if (!_failTimerStarted) return;
    const double now = GetTime().FixedTime();
    const engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    if (glm::distance(position, _prevPosition) > MIN_DELTA_MOV) _prevMovingTime = now;
    if (now - _prevMovingTime > MAX_STAY_TIME || now > _failTimerStartTime + MAX_FAIL_TIME) {
        Fail();
        return;
    }
    _prevPosition = position;
    _prevRotation = transform.Rotation();
}

void Ball::Fail() {
    // Disarmed first: the match may arm the timer again while it handles the miss.
    _failTimerStarted = false;
    if (_match) {
        _match->Fail();
    } else {
        spdlog::warn("[Ball] {} fail timer ran out with no match to tell", Object().Name());
    }
}

void Ball::MakeDisplayCopy() {
    StopTrails();
    needToPlayTrails = false;
    _failTimerStarted = false;
    Object().SetTag("");
    if (engine::Collider* collider = NetCollider()) collider->SetEnabled(false);
    if (engine::RigidBody* body = Rigidbody()) {
        body->SetKinematic(true);
        body->SetEnabled(false);
    }
}
