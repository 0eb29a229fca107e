/*
 * Remembers that an object tagged "ball" entered; nothing resets it.
 */
#include "gameplay/FloorTrigger.h"

#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"

void FloorTrigger::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (contact.other && contact.other->CompareTag("ball")) _ballSeen = true;
}
