#pragma once

#include <string>

#include "engine/assets/Curve.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "gameplay/PoolGameObject.h"

class RingDestructibleEmojiController;
class RingPoint;

namespace engine {
class RigidBody;
class SceneObject;
}

// A target beside a hoop, taken from the object pool and placed on a mark by the ring point's
// destructible controller. It hangs still (a dynamic body with gravity off) until the ball hits
// it; then it falls, and its first hit since the last reset scores at the ring point like a
// bouncing goal with a break-up effect. A thrown ball passing close by (its trigger volume)
// slows the game down for a moment and makes it cry out, once per reset.
//
// What reaches it on each channel of its ring point (RingPoint::ChannelFor):
//
// | contact of a "ball"        | real (a throw in flight)           | pre-compute (hand steps)        |
// |----------------------------|------------------------------------|---------------------------------|
// | enters its trigger volume  | once per reset: shock or negative  | OnPreComputeSlowMotion, while   |
// |                            | remark, the match's slow motion    | armed; nothing changes          |
// | hits its body              | gravity on; the first hit scores   | the first hit is reported to    |
// |                            | (OnDestructibleBallCollision)      | the ring point; nothing changes |
//
// A prediction leaves it as it was: the run ahead puts bodies back, and on the pre-compute
// channel the target changes none of its own state. Any other "ball" (the falling copy after a
// miss) only knocks it down.
//
// Its object holds the RigidBody, the solid colliders (on it or below it) and one trigger
// Collider on the object itself (the pass-by volume). Template fields: "slowMotionCurve" (the
// game's time scale over the slow motion's normalised time), "destroyVFX" (the break-up effect's
// template), "vfxPoint" (path of the child where it plays; default the object itself). The
// RingDestructibleEmojiController below it, if any, is its speech bubble.
class RingDestructible final : public PoolGameObject {
public:
    static constexpr float SlowMotionDuration = 1.7f;   // s of real time

    // A hand-stepped ball entered the pass-by volume of this armed target: the real throw will
    // get its slow motion (`curve` over `duration` s of real time) from this step on.
    engine::Event<const engine::Curve&, float> OnPreComputeSlowMotion;

    // Placed on its mark for `ringPoint`; a full reset follows.
    void PositionSetup(RingPoint& ringPoint, engine::SceneObject& destructibleTransform);
    // Back to the mark, still, gravity off, armed again; a full reset also hides the bubble at
    // once and starts its teasing over. Nothing without a mark.
    void ResetState(bool fullReset);
    // The ring point became current: the bubble starts teasing.
    void ActivateController();

    void Activate() override {}
    void Deactivate() override;

    bool IsDestroyed() const { return _destroyed; }
    bool IsSlowMotioned() const { return _slowMotioned; }
    engine::RigidBody* Rigidbody() const { return _rigidbody.Get(); }
    RingDestructibleEmojiController* EmojiController() const { return _emojiController.Get(); }
    const engine::TemplatePtr& DestroyVFX() const { return _destroyVFX; }
    engine::SceneObject* VFXPoint() const;
    RingPoint* GetRingPoint() const { return _ringPoint.Get(); }
    engine::SceneObject* DefaultTransform() const { return _defaultTransform.Get(); }
    const engine::Curve& SlowMotionCurve() const { return _slowMotionCurve; }

    void Init() override;
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FindParts();
    void PassedBy();
    void Hit();

    engine::Curve _slowMotionCurve = engine::Curve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
    engine::TemplatePtr _destroyVFX;
    std::string _vfxPointPath;
    bool _partsFound = false;
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<RingDestructibleEmojiController> _emojiController;
    engine::Ref<engine::SceneObject> _vfxPoint;

    engine::Ref<engine::SceneObject> _defaultTransform;   // the mark
    engine::Ref<RingPoint> _ringPoint;
    bool _slowMotioned = false;
    bool _destroyed = false;
};
