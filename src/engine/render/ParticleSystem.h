#pragma once

#include "engine/render/BlendMode.h"
#include "engine/render/Gradient.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace engine {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

enum class EmitterShape {
    Point,        // from the emitter's position, inside the cone
    Sphere,       // from a ball of `shapeRadius`, outward in every direction
    Hemisphere,   // the upper half (emitter +y) of the sphere
    Cone,         // from a disc of `shapeRadius`, within `coneAngleDegrees` of the emitter's +y
};

enum class ParticleLook {
    SoftDot,    // a round soft sprite facing the camera
    Confetti,   // a small paper rectangle tumbling about its own axis
    Spark,      // a streak stretched along its velocity
};

struct ParticleBurst {
    float time = 0.0f;   // seconds into the cycle
    int count = 10;
};

// What a particle effect does, as plain data. Units: seconds, metres, m/s.
struct ParticleSystemDefinition {
    float duration = 1.0f;                  // one cycle of emission
    bool looping = false;                   // restart the cycle (and its bursts) when it ends
    float emissionRate = 0.0f;              // particles per second while the cycle runs
    std::vector<ParticleBurst> bursts;
    FloatRange lifetime{0.8f, 1.2f};
    FloatRange speed{1.0f, 3.0f};
    FloatRange size{0.08f, 0.16f};          // metres across
    FloatRange spin{0.0f, 0.0f};            // radians per second (confetti tumbling)
    EmitterShape shape = EmitterShape::Sphere;
    float shapeRadius = 0.05f;
    float coneAngleDegrees = 25.0f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};   // m/s², world space
    float drag = 0.0f;                      // per second: velocity loses this fraction each second
    std::vector<glm::vec4> startColors{glm::vec4(1.0f)};   // one is picked per particle (sRGB)
    Gradient colorOverLife;                 // multiplies the start colour over normalised age
    std::vector<glm::vec2> sizeOverLife;    // (age 0..1, factor), linear between keys; empty = 1
    ParticleLook look = ParticleLook::SoftDot;
    BlendMode blend = BlendMode::Alpha;
    float stretch = 0.04f;                  // sparks: seconds of motion a streak shows
    int maxParticles = 256;                 // more are not emitted
};

struct Particle {
    glm::vec3 position;   // world metres
    glm::vec3 velocity;   // m/s
    glm::vec3 axis;       // unit; confetti tumbles about it
    glm::vec4 color;      // start colour, sRGB
    float age;            // seconds
    float lifetime;       // seconds
    float size;           // metres at birth
    float angle;          // radians
    float spin;           // radians per second
};

// A CPU particle effect. The caller places it and advances it with the frame's dt; the renderer
// only reads the particles. Runs no GL, so it works the same headless.
class ParticleSystem {
public:
    // `seed` 0 takes one from the engine's global generator (fixed in headless runs).
    explicit ParticleSystem(ParticleSystemDefinition definition, std::uint64_t seed = 0);

    void SetPose(glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Starts the cycle from 0 with every burst armed; live particles carry on.
    void Play();
    // No more emission; with `clear` the live particles vanish too.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `dt` seconds; negative or non-finite dt changes nothing.
    void Update(float dt);

    bool IsPlaying() const { return _playing; }
    // Playing, or particles still in the air.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    // Seconds of one cycle (what a one-shot effect waits before it goes back to its pool).
    float Duration() const { return _definition.duration; }
    float Time() const { return _time; }
    std::span<const Particle> Particles() const { return _particles; }
    const ParticleSystemDefinition& Definition() const { return _definition; }
    glm::vec3 Position() const { return _position; }

    // The particle's colour (sRGB + alpha) and size (metres) at its current age.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

private:
    void EmitOne();
    void EmitOver(float from, float to);   // rate and bursts in [from, to) of the cycle
    float Random(FloatRange range);
    glm::vec3 RandomUnit();

    ParticleSystemDefinition _definition;
    std::mt19937 _random;
    std::vector<Particle> _particles;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _time = 0.0f;               // seconds into the current cycle
    float _emissionCarry = 0.0f;      // fractional particles owed by the rate
    bool _playing = false;
};

} // namespace engine
