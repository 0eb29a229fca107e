/*
 * Raises one of two events when an object tagged "ball" enters, chosen by whether the match is
 * shooting at that moment. Without a match neither is raised.
 */
#include "gameplay/CinematicSlowMotionTrigger.h"

#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RingPointRules.h"

void CinematicSlowMotionTrigger::Follow(engine::SceneObject* target) {
    _followTarget = target;
    if (target) GetTransform().SetPosition(target->GetTransform().Position());
}

void CinematicSlowMotionTrigger::FixedUpdate() {
    // Only the position is followed. Once the target is gone, the volume stays where it last was.
    if (const engine::SceneObject* target = _followTarget.Get()) GetTransform().SetPosition(target->GetTransform().Position());
}

void CinematicSlowMotionTrigger::OnTriggerEnter(const engine::TriggerContact& contact) {
    // Only the ball in flight: a prediction steps while the match is still aiming.
    if (!contact.other || !contact.other->CompareTag("ball")) return;
    if (!_match) return;
    if (_match->IsShooting()) OnTrigger.Invoke();
    else OnPreComputeTrigger.Invoke();
}
