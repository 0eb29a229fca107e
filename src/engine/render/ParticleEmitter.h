#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponent.h"

#include <cstdint>
#include <optional>

namespace engine {

// A CPU particle effect at its object's pose, advanced by game time (slow motion slows it).
// Template: {"type": "ParticleEmitter", "particles": {...} (see RenderJson.h), "seed": 0,
// "playOnAwake": true, "prewarm": 0}. "prewarm" seconds are simulated at creation, so a looping
// effect starts in full swing. Seed 0 takes one from the engine's global generator.
class ParticleEmitter : public RenderComponent {
public:
    ParticleSystemDefinition definition;
    std::uint64_t seed = 0;
    bool playOnAwake = true;
    float prewarm = 0.0f;   // seconds

    // The effect (after Awake).
    ParticleSystem* System() { return _system ? &*_system : nullptr; }
    void Play();
    void Stop(bool clear = false);

    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FollowObject();
    std::optional<ParticleSystem> _system;
};

} // namespace engine
