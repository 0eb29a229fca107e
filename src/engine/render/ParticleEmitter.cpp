/*
 * Ties a particle system to a scene object. Configure fills the settings, Awake builds the system
 * from them, and LateUpdate moves it to the object's pose before advancing it. LateUpdate needs
 * Awake to have run, while Play, Stop and CollectRender do nothing without a system.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace engine {

void ParticleEmitter::Configure(const JsonReader& fields) {
    std::int64_t seedValue = static_cast<std::int64_t>(seed);
    if (!fields.Optional("particles", definition) || !fields.Optional("seed", seedValue) ||
        !fields.Optional("playOnAwake", playOnAwake) || !fields.Optional("prewarm", prewarm))
        return;
    if (seedValue < 0) {
        fields.FailAt("seed", "must be at least 0");
        return;
    }
    if (!(std::isfinite(prewarm) && prewarm >= 0.0f && prewarm <= 60.0f)) {
        fields.FailAt("prewarm", "must be from 0 to 60 seconds");
        return;
    }
    seed = static_cast<std::uint64_t>(seedValue);
}

void ParticleEmitter::Awake() {
    _system.emplace(definition, seed);
    // The pose is set before prewarming so that the first particles appear at the object.
    FollowObject();
    if (playOnAwake) _system->Play();
    constexpr float kStep = 1.0f / 60.0f;
    // The half step rounds to the nearest whole step despite float error: a prewarm of 0.05 runs
    // three steps.
    for (float done = 0.0f; done + kStep * 0.5f < prewarm; done += kStep) _system->Update(kStep);
}

void ParticleEmitter::FollowObject() {
    const Transform& pose = Object().GetTransform();
    _system->SetPose(pose.Position(), pose.Rotation());
}

void ParticleEmitter::Play() {
    if (_system) _system->Play();
}

void ParticleEmitter::Stop(bool clear) {
    if (_system) _system->Stop(clear);
}

void ParticleEmitter::LateUpdate() {
    FollowObject();
    _system->Update(static_cast<float>(GetTime().DeltaTime()));
}

void ParticleEmitter::CollectRender(RenderCollection& collection) const {
    // Hands over a pointer into this component, so the emitter must outlive the collection's use
    // of it.
    if (_system && !_system->Particles().empty()) collection.scene.particles.push_back(&*_system);
}

} // namespace engine
