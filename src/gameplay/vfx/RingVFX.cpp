/*
 * Gathers the emitters of its object on Awake() and restarts them on Play(), with no end time or
 * pool return of its own.
 */
#include "gameplay/vfx/RingVFX.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/vfx/EffectParts.h"

void RingVFX::Awake() { _particles = vfx_parts::CollectEmitters(Object()); }

void RingVFX::Play() {
    if (_particles.empty()) _particles = vfx_parts::CollectEmitters(Object());
    vfx_parts::Restart(_particles);
}

// True while at least one system still plays; emitters that are gone or have no system are passed
// over.
bool RingVFX::IsPlaying() const {
    for (const engine::Ref<engine::ParticleEmitter>& emitter : _particles)
        if (emitter && emitter->System() && emitter->System()->IsPlaying()) return true;
    return false;
}
