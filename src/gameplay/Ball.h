#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "gameplay/MatchEffects.h"
#include "gameplay/PoolGameObject.h"
#include "profile/Enums.h"

namespace engine {
class Collider;
class ParticleEmitter;
class RigidBody;
class TrailRenderer;
}
class BallRenderer;

// What the ball tells the match: its fail timer ran out (the ball stopped, or flew too long).
class BallMatch {
public:
    virtual ~BallMatch() = default;
    virtual void Fail() = 0;
};

// The thrown ball: a rigid body with one sphere collider (its net collider, the one the hoops'
// triggers and nets recognise), particle and ribbon trails, a fail timer and a look
// (BallRenderer on its "Model" child). Pooled; one per ball type in play.
//
// The fail timer runs on physics steps in game time, so slow motion stretches both limits:
//   armed (SetFailTimer(true))  previous position := origin, so the first step counts as moving
//   each step while armed       moved > MIN_DELTA_MOV since the last step: last moving time := now
//                               still for > MAX_STAY_TIME, or armed > MAX_FAIL_TIME: Fail(), disarm
//
// Template: {"type": "Ball", "ballType": "Ball01_Starter", "reloadable": false}. The body's mass,
// drag, bounciness and radius are the template's RigidBody and Collider values.
class Ball : public PoolGameObject {
public:
    static constexpr float MIN_DELTA_MOV = 0.01f;    // metres per physics step that count as moving
    static constexpr double MAX_STAY_TIME = 2.8;     // seconds of game time standing still
    static constexpr double MAX_FAIL_TIME = 10.0;    // seconds of game time after the throw
    static constexpr double kTrailsRestartDelay = 0.5;   // seconds of game time after a move
    static constexpr const char* kTag = "ball";

    profile::BallType BallType() const { return _type; }
    void SetBallType(profile::BallType type) { _type = type; }
    ::BallRenderer* BallRenderer() const;
    engine::RigidBody* Rigidbody() const;
    engine::Collider* NetCollider() const;

    // Where fails go; without a match a fail is logged and the timer disarms.
    void SetMatch(BallMatch* match) { _match = match; }
    // Who brings the flaming-ball effect along on a move; null: a logging stand-in.
    void SetEffects(MatchEffects* effects) { _effects = effects ? effects : &_loggedEffects; }

    // Places the ball; its trails stop and start again at once (`forcePlayParticles`) or after
    // kTrailsRestartDelay of game time.
    void MoveTo(const glm::vec3& position, const glm::quat& rotation, bool forcePlayParticles);
    void SetFailTimer(bool state);
    bool FailTimerStarted() const { return _failTimerStarted; }
    void StopTrails();
    void PlayTrails();
    bool TrailsPending() const { return needToPlayTrails; }
    // Takes on `source`'s look (see BallRenderer::SetSkin).
    void SetSkin(const Ball& source, bool useScale);
    // A bare model for the aiming helper's trajectory ball: no renderer, no trails. It keeps its
    // tag and collider, so the targets it meets while stepped by hand still know it for a ball.
    void TransformToRawModel();
    // A copy for the stands (or any look-only copy): no "ball" tag, no collider in the world,
    // no trails running, no fail timer; so no trigger, net or target ever takes it for the ball
    // in play. Safe to call again.
    void MakeDisplayCopy();

    void Activate() override {}
    void Deactivate() override {}

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Fetch() const;
    void Fail();

    profile::BallType _type = profile::BallType::Ball01_Starter;
    mutable bool _fetched = false;
    mutable bool _ballRendererFetched = false;
    mutable engine::Ref<::BallRenderer> _ballRenderer;
    mutable engine::Ref<engine::RigidBody> _rigidbody;
    mutable engine::Ref<engine::Collider> _netCollider;
    std::vector<engine::Ref<engine::ParticleEmitter>> _trails;
    std::vector<engine::Ref<engine::TrailRenderer>> _trailRenderers;
    bool _trailsFound = false;

    double playTrailsTime = 0.0;
    bool needToPlayTrails = false;

    bool _failTimerStarted = false;
    double _failTimerStartTime = 0.0;
    glm::vec3 _prevPosition{0.0f};
    glm::quat _prevRotation{1.0f, 0.0f, 0.0f, 0.0f};
    double _prevMovingTime = 0.0;

    BallMatch* _match = nullptr;
    LoggedMatchEffects _loggedEffects;
    MatchEffects* _effects = &_loggedEffects;

    void FindTrails();
};
