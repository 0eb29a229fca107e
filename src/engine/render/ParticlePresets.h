#pragma once

#include "engine/render/ParticleSystem.h"

namespace engine::particle_presets {

// Ready-made looks for the match effects; callers copy one and adjust it.

// A soft glowing puff expanding from a point (the kick at launch, a goal flash).
ParticleSystemDefinition Burst();
// Bright paper bits thrown up that tumble and drift down (a perfect goal).
ParticleSystemDefinition Confetti();
// Fast hot streaks falling under gravity (the flaming ball, a board breaking).
ParticleSystemDefinition Sparks();

} // namespace engine::particle_presets
