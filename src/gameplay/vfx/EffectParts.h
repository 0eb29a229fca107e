#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
}

// Small pieces every match effect shares: its particle emitters and its way back to the pool.
namespace vfx_parts {

// The particle emitters on `object` and below it, depth first.
std::vector<engine::Ref<engine::ParticleEmitter>> CollectEmitters(engine::SceneObject& object);

// Every emitter starts its cycle afresh, with the particles of an earlier play cleared.
void Restart(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters);
// Every emitter stops and its particles vanish.
void StopAndClear(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters);
// The longest cycle among them, seconds (0 for none).
float LongestDuration(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters);

// Hands a pooled effect back to the scene's pool; one the pool did not hand out (or with no
// pool in the scene) is simply hidden, so it stops either way.
void ReturnToPool(engine::SceneObject& effect);

}  // namespace vfx_parts
