/*
 * Fills in particle definitions for three one-burst or two-burst effects. Fields that aren't set
 * here, such as looping and the emission rate, keep the definition's defaults. The system
 * multiplies a particle's start colour by colorOverLife, so the two lists tint each other.
 */
#include "engine/render/ParticlePresets.h"

namespace engine::particle_presets {

ParticleSystemDefinition Burst() {
    ParticleSystemDefinition d;
    d.duration = 0.6f;
    d.bursts = {{0.0f, 28}};
    d.lifetime = {0.35f, 0.6f};
    // Launch speed fades quickly under the drag below, which is what makes the puff swell and then
    // hang.
    d.speed = {1.5f, 3.5f};
    d.size = {0.18f, 0.34f};
    d.shape = EmitterShape::Sphere;
    d.shapeRadius = 0.05f;
    d.gravity = {0.0f, 0.6f, 0.0f};   // warm air rises
    d.drag = 4.0f;
    d.startColors = {{1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.8f, 0.45f, 1.0f}};
    // Alpha keys are written value first, then time: opacity climbs to 0.85 at 12% of life and
    // then fades out. The sizeOverLife keys below are the other way round, time first.
    d.colorOverLife = Gradient({{{1.0f, 1.0f, 1.0f}, 0.0f}, {{1.0f, 0.7f, 0.45f}, 1.0f}},
                               {{0.0f, 0.0f}, {0.85f, 0.12f}, {0.0f, 1.0f}});
    d.sizeOverLife = {{0.0f, 0.4f}, {0.3f, 1.0f}, {1.0f, 1.4f}};
    d.look = ParticleLook::SoftDot;
    d.blend = BlendMode::Alpha;   // reads on the bright pastel streets, where added light washes out
    // Room for two overlapping bursts of 28; a third would be cut short at the cap.
    d.maxParticles = 64;
    return d;
}

ParticleSystemDefinition Confetti() {
    ParticleSystemDefinition d;
    d.duration = 1.2f;
    d.bursts = {{0.0f, 70}, {0.15f, 40}};
    d.lifetime = {1.6f, 2.6f};
    d.speed = {3.5f, 6.5f};
    d.size = {0.07f, 0.12f};
    d.spin = {-9.0f, 9.0f};
    d.shape = EmitterShape::Cone;
    d.shapeRadius = 0.2f;
    d.coneAngleDegrees = 38.0f;
    d.gravity = {0.0f, -5.5f, 0.0f};
    // Gravity and drag balance at 5.5 / 1.6, so the paper settles towards a fall of about 3.4 m/s.
    d.drag = 1.6f;   // paper floats once it has lost its kick
    d.startColors = {{1.0f, 0.33f, 0.42f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f},  {0.25f, 0.8f, 0.55f, 1.0f},
                     {0.3f, 0.6f, 1.0f, 1.0f},   {0.75f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.2f, 1.0f}};
    d.colorOverLife = Gradient({}, {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    d.look = ParticleLook::Confetti;
    d.blend = BlendMode::Alpha;
    // Both bursts together make 110 pieces, which fits under this cap.
    d.maxParticles = 160;
    return d;
}

ParticleSystemDefinition Sparks() {
    ParticleSystemDefinition d;
    d.duration = 0.5f;
    d.bursts = {{0.0f, 36}};
    d.lifetime = {0.3f, 0.7f};
    d.speed = {4.0f, 8.0f};
    d.size = {0.035f, 0.06f};
    d.shape = EmitterShape::Hemisphere;
    d.shapeRadius = 0.08f;
    d.gravity = {0.0f, -9.81f, 0.0f};
    d.drag = 1.0f;
    d.startColors = {{1.0f, 0.95f, 0.7f, 1.0f}};
    d.colorOverLife = Gradient({{{1.0f, 0.9f, 0.45f}, 0.0f}, {{1.0f, 0.55f, 0.15f}, 0.45f}, {{0.9f, 0.25f, 0.1f}, 1.0f}},
                               {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    d.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.5f}};
    d.look = ParticleLook::Spark;
    d.blend = BlendMode::Alpha;   // hot colours over pale walls; added light would vanish there
    d.stretch = 0.035f;
    // Holds two overlapping bursts of 36, but not a full third one.
    d.maxParticles = 96;
    return d;
}

} // namespace engine::particle_presets
