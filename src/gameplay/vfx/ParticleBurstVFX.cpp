/*
 * Restarts the emitters gathered from its object and notes the game time at which the longest of
 * them ends. Update() compares the clock with that time; the largest double stands for not
 * playing, so an idle instance never passes the test.
 */
#include "gameplay/vfx/ParticleBurstVFX.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/vfx/EffectParts.h"

void ParticleBurstVFX::Init() { _particles = vfx_parts::CollectEmitters(Object()); }

void ParticleBurstVFX::Play() {
    if (_particles.empty()) Init();  // an instance made outside the pool
    vfx_parts::Restart(_particles);
    _endTime = GetTime().GameTime() + vfx_parts::LongestDuration(_particles);
}

void ParticleBurstVFX::Deactivate() {
    vfx_parts::StopAndClear(_particles);
    _endTime = std::numeric_limits<double>::max();
}

void ParticleBurstVFX::Update() {
    if (GetTime().GameTime() + engine::Time::kEpsilon < _endTime) return;
    // Cleared before the hand-back, so a further Update() does not return the same object twice.
    _endTime = std::numeric_limits<double>::max();
    vfx_parts::ReturnToPool(Object());
}
