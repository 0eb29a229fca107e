/*
 * Restarts its emitters when the station above it says the entering object belongs to the real
 * shot.
 */
#include "gameplay/FireworksTrigger.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"
#include "gameplay/vfx/EffectParts.h"

void FireworksTrigger::Awake() { _particles = vfx_parts::CollectEmitters(Object()); }

void FireworksTrigger::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.other) return;
    const RingPoint* station = Object().GetComponentInParent<RingPoint>();
    // The count and the effects come after this test, so Launches counts only accepted entries.
    if (!station || station->ChannelFor(*contact.other, contact.otherCollider) != ShotChannel::Real) return;
    ++_launches;
    vfx_parts::Restart(_particles);
}
