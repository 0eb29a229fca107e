/*
 * Plays the gathered emitters for a set time, then gives the object back to the pool. Play() sets
 * the end time, Update() watches it, and both Activate() and Deactivate() put it back to the
 * largest double, which means not playing.
 */
#include "gameplay/vfx/PoolVFX.h"

#include <algorithm>

#include "engine/assets/JsonReader.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/vfx/EffectParts.h"

void PoolVFX::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    // The negated test also turns down NaN, which `<= 0` would let through.
    if (fields.Optional("liveTime", _liveTime) && !(_liveTime > 0.0f)) fields.FailAt("liveTime", "must be above 0");
}

void PoolVFX::Init() { _particles = vfx_parts::CollectEmitters(Object()); }

void PoolVFX::Activate() { _endTime = std::numeric_limits<double>::max(); }

void PoolVFX::Play(int) {
    if (_particles.empty()) Init();
    vfx_parts::Restart(_particles);
    // With the default 1.6 s, a 2.5 s particle cycle keeps the object out for 2.5 s and a 1 s
    // cycle for 1.6 s.
    _endTime = GetTime().GameTime() + std::max(_liveTime, vfx_parts::LongestDuration(_particles));
}

void PoolVFX::Deactivate() {
    vfx_parts::StopAndClear(_particles);
    _endTime = std::numeric_limits<double>::max();
}

void PoolVFX::Update() {
    if (GetTime().GameTime() + engine::Time::kEpsilon < _endTime) return;
    _endTime = std::numeric_limits<double>::max();
    vfx_parts::ReturnToPool(Object());
}
