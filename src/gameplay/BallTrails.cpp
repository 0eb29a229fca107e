/*
 * Keeps a ball's particle and ribbon trails from being drawn across a jump, and strips a ball down
 * when only a bare object is wanted. MoveTo silences the trails, moves the ball and sets a restart
 * time; Update watches that time and lets PlayTrails start them again. The trail lists are filled
 * once and shared by these methods, as is the cached renderer that SetSkin and TransformToRawModel
 * use.
 */
#include "gameplay/Ball.h"

// The ball's look and trails (its body and fail timer are in Ball.cpp).

#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/BallRenderer.h"

namespace {

// Walks depth first, so an object's own components come before those of its children in the list.
template <class T>
void Collect(engine::SceneObject& object, std::vector<engine::Ref<T>>& out) {
    for (T* found : object.GetComponents<T>()) out.emplace_back(found);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

} // namespace

::BallRenderer* Ball::BallRenderer() const {
    // The flag, not the pointer, marks the search as done, so a ball without a renderer is
    // searched only once.
    if (!_ballRendererFetched) {
        _ballRendererFetched = true;
        _ballRenderer = Object().GetComponentInChildren<::BallRenderer>();
    }
    return _ballRenderer.Get();
}

void Ball::FindTrails() {
    // StopTrails and PlayTrails also come through here, so they work even when called before
    // Awake. Trails added after the first search are not picked up.
    if (_trailsFound) return;
    _trailsFound = true;
    Collect(Object(), _trails);
    Collect(Object(), _trailRenderers);
}

void Ball::Awake() { FindTrails(); }

void Ball::MoveTo(const glm::vec3& position, const glm::quat& rotation, bool forcePlayParticles) {
    StopTrails();
    if (engine::RigidBody* body = Rigidbody()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
    } else {
        GetTransform().SetPosition(position);
        GetTransform().SetRotation(rotation);
    }
    _effects->MoveEnrageVFX(Object());
    needToPlayTrails = true;
    const double now = GetTime().GameTime();
    // Update compares with a strict "greater than", so even a forced restart waits until game time
    // has moved past the moment of the jump.
    playTrailsTime = forcePlayParticles ? now : now + kTrailsRestartDelay;
}

void Ball::Update() {
    if (needToPlayTrails && GetTime().GameTime() > playTrailsTime) {
        needToPlayTrails = false;
        PlayTrails();
    }
}

void Ball::StopTrails() {
    FindTrails();
    for (const auto& trail : _trails) {
        if (engine::ParticleEmitter* emitter = trail.Get()) emitter->Stop(/*clear=*/true);
    }
    for (auto it = _trailRenderers.rbegin(); it != _trailRenderers.rend(); ++it) {
        if (engine::TrailRenderer* ribbon = it->Get()) {
            ribbon->SetEmitting(false);
            ribbon->Clear();  // no ribbon across the jump when it shows again
            ribbon->SetEnabled(false);
        }
    }
}

void Ball::PlayTrails() {
    FindTrails();
    for (const auto& trail : _trails) {
        if (engine::ParticleEmitter* emitter = trail.Get()) {
            // Stopping with clear first makes the effect start from empty instead of adding to
            // particles still alive.
            emitter->Stop(/*clear=*/true);
            emitter->Play();
        }
    }
    for (const auto& trail : _trailRenderers) {
        if (engine::TrailRenderer* ribbon = trail.Get()) {
            ribbon->Clear();
            ribbon->SetEnabled(true);
            ribbon->SetEmitting(true);
        }
    }
}

void Ball::SetSkin(const Ball& source, bool useScale) {
    ::BallRenderer* own = BallRenderer();
    const ::BallRenderer* theirs = source.BallRenderer();
    if (own && theirs) own->SetSkin(*theirs, false);
    (void)useScale;
}

void Ball::TransformToRawModel() {
    FindTrails();
    engine::Engine& engine = GetEngine();
    if (::BallRenderer* look = BallRenderer()) {
        // The model's object is reached through the renderer, so the renderer itself is destroyed
        // last.
        engine::SceneObject& model = look->Object();
        for (auto* mesh : model.GetComponents<engine::MeshRenderer>()) engine.DestroyImmediate(*mesh);
        for (auto* shadow : model.GetComponents<engine::BlobShadowCaster>()) engine.DestroyImmediate(*shadow);
        engine.DestroyImmediate(*look);
    }
    // Each trail goes with its own object, unless it sits on the ball itself.
    auto destroyTrail = [&](engine::Component& trail) {
        if (&trail.Object() == &Object()) {
            engine.DestroyImmediate(trail);
        } else {
            engine.DestroyImmediate(trail.Object());
        }
    };
    // Two trails may share one child object. Destroying it for the first empties the other's
    // reference, which is then just popped.
    while (!_trails.empty()) {
        if (engine::ParticleEmitter* emitter = _trails.back().Get()) destroyTrail(*emitter);
        _trails.pop_back();
    }
    while (!_trailRenderers.empty()) {
        if (engine::TrailRenderer* ribbon = _trailRenderers.back().Get()) destroyTrail(*ribbon);
        _trailRenderers.pop_back();
    }
    // Drops a restart still pending from an earlier MoveTo.
    needToPlayTrails = false;
}
