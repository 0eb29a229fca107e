/*
 * Turns physics trigger entries into one of two events, leaving the ring point to decide whether
 * the entering object counts as the real ball, a precomputed one or neither.
 */
#include "gameplay/BallCollisionEnterTrigger.h"

#include <string>

#include "engine/assets/JsonReader.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"

void BallCollisionEnterTrigger::Configure(const engine::JsonReader& fields) {
    std::string role;
    // A missing or empty role keeps the current one, which starts as Fail.
    if (!fields.Optional("role", role) || role.empty()) return;
    if (role == "income") _role = Role::Income;
    else if (role == "goal") _role = Role::Goal;
    else if (role == "fail") _role = Role::Fail;
    else fields.FailAt("role", "expected \"income\", \"goal\" or \"fail\", got \"" + role + "\"");
}

void BallCollisionEnterTrigger::OnTriggerEnter(const engine::TriggerContact& contact) {
    RingPoint* ringPoint = _ringPoint.Get();
    // Both are dereferenced below, so an entry lacking either is dropped without an event.
    if (!ringPoint || !contact.other) return;
    switch (ringPoint->ChannelFor(*contact.other, contact.otherCollider)) {
        case ShotChannel::Real: OnBallCollisionEnter.Invoke(); break;
        case ShotChannel::PreCompute: OnPreComputeBallCollisionEnter.Invoke(); break;
        case ShotChannel::None: break;
    }
}
