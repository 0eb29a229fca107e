/*
 * Simulates particles on the CPU in world space. The constructor repairs the definition once, and
 * the later arithmetic relies on those ranges. Update moves and ages the living particles, removes
 * the dead, then walks the emission clock through EmitOver, which calls Emit for bursts and for
 * the steady rate. SetPose affects particles born afterwards, not those already flying. Random
 * draws share one generator, so a fixed seed repeats an effect only if the calls and time steps
 * repeat too.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GlobalRandom.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMostParticles = 20000;

bool Finite(float v) { return std::isfinite(v); }

// Keeps a range finite, non-negative where asked, and ordered; notes what it changed.
void Fix(FloatRange& range, float low, const char* name, std::string& fixes) {
    FloatRange fixed = range;
    // Non-finite ends are replaced before the limits and the swap, whose comparisons mean nothing
    // for NaN. A range of 5 to NaN becomes 5 to 5, and 3 to 1 becomes 1 to 3.
    if (!Finite(fixed.min)) fixed.min = low;
    if (!Finite(fixed.max)) fixed.max = fixed.min;
    fixed.min = std::max(fixed.min, low);
    fixed.max = std::max(fixed.max, low);
    if (fixed.min > fixed.max) std::swap(fixed.min, fixed.max);
    if (fixed.min != range.min || fixed.max != range.max) fixes += std::string(" ") + name;
    range = fixed;
}

void Fix(float& value, float low, float high, const char* name, std::string& fixes) {
    // Non-finite values fall back to the low end, even positive infinity. NaN differs from any
    // number, so the next line reports that repair as well.
    const float fixed = Finite(value) ? std::clamp(value, low, high) : low;
    if (fixed != value) fixes += std::string(" ") + name;
    value = fixed;
}

ParticleSystemDefinition Validated(ParticleSystemDefinition d) {
    std::string fixes;
    // The 0.01 minimum guarantees that a looping cycle uses up time in Update; the one on lifetime
    // keeps age / lifetime from dividing by zero.
    Fix(d.duration, 0.01f, 3600.0f, "duration", fixes);
    Fix(d.emissionRate, 0.0f, 100000.0f, "emissionRate", fixes);
    Fix(d.lifetime, 0.01f, "lifetime", fixes);
    Fix(d.speed, -1e6f, "speed", fixes);
    Fix(d.size, 0.0f, "size", fixes);
    Fix(d.spin, -1e6f, "spin", fixes);
    Fix(d.shapeRadius, 0.0f, 1e6f, "shapeRadius", fixes);
    Fix(d.coneAngleDegrees, 0.0f, 180.0f, "coneAngleDegrees", fixes);
    Fix(d.drag, 0.0f, 1e6f, "drag", fixes);
    Fix(d.stretch, 0.0f, 10.0f, "stretch", fixes);
    if (!Finite(d.gravity.x) || !Finite(d.gravity.y) || !Finite(d.gravity.z)) {
        d.gravity = glm::vec3(0.0f);
        fixes += " gravity";
    }
    const int maxParticles = std::clamp(d.maxParticles, 1, kMostParticles);
    if (maxParticles != d.maxParticles) fixes += " maxParticles";
    d.maxParticles = maxParticles;
    for (ParticleBurst& burst : d.bursts) {
        if (!Finite(burst.time) || burst.time < 0.0f || burst.count < 0) fixes += " bursts";
        burst.time = Finite(burst.time) ? std::max(burst.time, 0.0f) : 0.0f;
        burst.count = std::max(burst.count, 0);
    }
    // EmitOne picks an index up to size() - 1, which would wrap around on an empty list. White
    // leaves colorOverLife unchanged.
    if (d.startColors.empty()) d.startColors.push_back(glm::vec4(1.0f));
    // SampleKeys searches forward and needs the keys in order of time.
    std::sort(d.sizeOverLife.begin(), d.sizeOverLife.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    if (!fixes.empty()) spdlog::warn("[Particles] definition had bad values, clamped:{}", fixes);
    return d;
}

// Blends linearly between neighbouring keys and holds the end values outside them; no keys means a
// factor of 1. With keys (0.3, 1.0) and (1.0, 1.4), t = 0.65 is half way and gives 1.2.
float SampleKeys(const std::vector<glm::vec2>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            const float f = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    }
    return keys.back().y;
}

} // namespace

ParticleSystem::ParticleSystem(ParticleSystemDefinition definition, std::uint64_t seed)
    : _definition(Validated(std::move(definition))),
      _random(static_cast<std::mt19937::result_type>(seed ? seed : GlobalRandom::SeedForNewGenerator())) {
    _particles.reserve(static_cast<std::size_t>(std::min(_definition.maxParticles, 1024)));
}

void ParticleSystem::SetPose(glm::vec3 position, glm::quat rotation) {
    _position = position;
    _rotation = glm::normalize(rotation);
}

// Restarts the emission clock and drops the owed fraction, but leaves living particles alone, so a
// replay overlaps the previous run.
void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
    _emissionCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random(FloatRange range) {
    // The distribution leaves out its upper bound, so the bound is moved up by one float step to
    // let max itself come out.
    return std::uniform_real_distribution<float>(range.min, std::nextafter(range.max, range.max + 1.0f))(_random);
}

glm::vec3 ParticleSystem::RandomUnit() {
    // An even height plus an even angle covers the sphere evenly; drawing the tilt angle evenly
    // would crowd the poles.
    const float z = Random({-1.0f, 1.0f});
    const float phi = Random({0.0f, glm::two_pi<float>()});
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), z, r * std::sin(phi)};
}

void ParticleSystem::EmitOne() {
    // At the cap the newcomer is dropped; older particles aren't replaced.
    if (static_cast<int>(_particles.size()) >= _definition.maxParticles) return;
    const ParticleSystemDefinition& d = _definition;
    glm::vec3 direction(0.0f, 1.0f, 0.0f);   // emitter space, +y is the emitter's axis
    glm::vec3 offset(0.0f);
    switch (d.shape) {
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere:
        direction = RandomUnit();
        if (d.shape == EmitterShape::Hemisphere) direction.y = std::abs(direction.y);
        // The cube root spreads the births evenly through the ball's volume: a draw of 0.125 lands
        // at half the radius, which encloses an eighth of the volume. Sharing the direction makes
        // particles fly straight out from the centre for positive speeds.
        offset = direction * d.shapeRadius * std::cbrt(Random({0.0f, 1.0f}));
        break;
    case EmitterShape::Point:
    case EmitterShape::Cone: {
        const float cosAngle = std::cos(glm::radians(d.coneAngleDegrees));
        // The angle is measured from the axis, so 60 degrees draws y from 0.5 to 1, evenly over
        // that cap of the sphere. Point uses the cone angle too, but starts without an offset.
        const float y = Random({cosAngle, 1.0f});
        const float phi = Random({0.0f, glm::two_pi<float>()});
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        direction = {r * std::cos(phi), y, r * std::sin(phi)};
        if (d.shape == EmitterShape::Cone) {
            // The square root does for the disc what the cube root does for the ball: a draw of
            // 0.25 gives half the radius.
            const float radius = d.shapeRadius * std::sqrt(Random({0.0f, 1.0f}));
            const float around = Random({0.0f, glm::two_pi<float>()});
            offset = {radius * std::cos(around), 0.0f, radius * std::sin(around)};
        }
        break;
    }
    }
    Particle p;
    p.position = _position + _rotation * offset;
    p.velocity = _rotation * direction * Random(d.speed);
    p.axis = RandomUnit();
    const auto pick = std::uniform_int_distribution<std::size_t>(0, d.startColors.size() - 1)(_random);
    p.color = d.startColors[pick];
    p.age = 0.0f;
    p.lifetime = Random(d.lifetime);
    p.size = Random(d.size);
    p.angle = Random({0.0f, glm::two_pi<float>()});
    p.spin = Random(d.spin);
    _particles.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to) {
    for (const ParticleBurst& burst : _definition.bursts) {
        // The start counts and the end doesn't, so a burst on the border of two steps fires once.
        // One timed at or after the duration doesn't fire.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    // Carries the fraction over between steps: 50 per second at 1/60 s owes 0.83, so the first
    // step emits none and the second, at 1.67, emits one and keeps 0.67.
    _emissionCarry += _definition.emissionRate * (to - from);
    const int owed = static_cast<int>(_emissionCarry);
    _emissionCarry -= static_cast<float>(owed);
    Emit(owed);
}

void ParticleSystem::Update(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;

    // Older particles first: they move, age and die before this step's newcomers appear.
    const float keep = 1.0f / (1.0f + _definition.drag * dt);
    for (Particle& p : _particles) {
        // Dividing by 1 + drag * dt slows the particle without reversing it, however long the
        // step: drag 4 over 0.5 s keeps a third, where 1 - drag * dt would give -1.
        p.velocity = (p.velocity + _definition.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.age += dt;
        p.angle += p.spin * dt;
    }
    // Runs before emission so that the freed places count towards the cap in this step, and before
    // the playing check so that particles still die after Stop.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_playing) return;
    const float duration = _definition.duration;
    float remaining = dt;
    // A step of many looping cycles only needs its last few; the older particles would be dead.
    if (_definition.looping && remaining > duration * 8.0f) remaining = std::fmod(remaining, duration) + duration;
    // A long step can cover several cycles of a looping effect; each one fires its bursts. Every
    // pass either finishes the step or uses up a whole rest of a cycle (at least 0.01 s).
    while (_playing && remaining > 0.0f) {
        // With a 1 s loop at 0.9 and a step of 0.3, the first pass emits over 0.9 to 1.0, and the
        // second over 0 to 0.2.
        const float room = duration - _time;
        if (remaining < room) {
            EmitOver(_time, _time + remaining);
            _time += remaining;
            break;
        }
        EmitOver(_time, duration);
        remaining -= room;
        if (_definition.looping) {
            _time = 0.0f;
        } else {
            _time = duration;
            // Ends emission only; the particles already born live out their time in later updates.
            _playing = false;
        }
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.color * _definition.colorOverLife.Evaluate(t);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.size * SampleKeys(_definition.sizeOverLife, t);
}

} // namespace engine
