/*
 * Turns the physics contacts of a pooled target into a fall, a report to the ring point and a slow
 * motion. PositionSetup stores the ring point and the mark; until then a reset returns early and
 * contacts have no effect. RingPoint::ChannelFor sorts the ball contacts: a real one may set
 * _slowMotioned or _destroyed, a pre-compute one is passed on and leaves both alone. ResetState
 * clears the two flags and puts the body back, which arms the target again.
 */
#include "gameplay/RingDestructible.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/GlobalRandom.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RingDestructibleEmojiController.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointRules.h"

void RingDestructible::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    // A false result from either read ends the configuration here, and _vfxPointPath then keeps
    // the value it had.
    if (!fields.Optional("slowMotionCurve", _slowMotionCurve) || !fields.Optional("destroyVFX", _destroyVFX)) return;
    fields.Optional("vfxPoint", _vfxPointPath);
}

void RingDestructible::Awake() { FindParts(); }

void RingDestructible::Init() { FindParts(); }

void RingDestructible::FindParts() {
    // Awake and Init both come here, and whichever runs first does the lookup. The flag is set
    // before the search, so a part that was not found is not searched for again and its message is
    // logged once.
    if (_partsFound) return;
    _partsFound = true;
    engine::SceneObject& self = Object();
    _rigidbody = self.GetComponent<engine::RigidBody>();
    if (!_rigidbody) spdlog::error("[RingDestructible] {} has no RigidBody; it cannot be knocked down", self.Name());
    _emojiController = self.GetComponentInChildren<RingDestructibleEmojiController>();
    if (!_vfxPointPath.empty()) {
        _vfxPoint = self.Find(_vfxPointPath);
        if (!_vfxPoint)
            spdlog::warn("[RingDestructible] {} has no \"{}\"; its break-up plays at its origin", self.Name(), _vfxPointPath);
    }
    if (!_destroyVFX) spdlog::warn("[RingDestructible] {} has no break-up effect", self.Name());
}

engine::SceneObject* RingDestructible::VFXPoint() const {
    engine::SceneObject* point = _vfxPoint.Get();
    return point ? point : &Object();
}

void RingDestructible::PositionSetup(RingPoint& ringPoint, engine::SceneObject& destructibleTransform) {
    _ringPoint = &ringPoint;
    _defaultTransform = &destructibleTransform;
    // Needs both references above: the reset reads the pose from the mark and hands the ring
    // point's match to the bubble.
    ResetState(true);
}

void RingDestructible::ResetState(bool fullReset) {
    const engine::SceneObject* mark = _defaultTransform.Get();
    if (!mark) return;
    const glm::vec3 position = mark->GetTransform().Position();
    const glm::quat rotation = mark->GetTransform().Rotation();
    if (engine::RigidBody* body = _rigidbody.Get()) {
        // Gravity off is also how Hit recognises a target that has not been knocked down, so a
        // reset that left it on would make the next hit do nothing to the body.
        body->SetUseGravity(false);
        body->SetPosition(position);
        body->SetRotation(rotation);
        // Without clearing both velocities a target reset in mid-fall would drift and spin away
        // from its mark.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    } else {
        GetTransform().SetPose(position, rotation);
    }
    _slowMotioned = false;
    _destroyed = false;
    if (RingDestructibleEmojiController* emoji = _emojiController.Get(); emoji && fullReset) {
        // The match goes in before the bubble is activated, because the bubble's Update asks it
        // whether a shot is under way.
        if (const RingPoint* ringPoint = _ringPoint.Get()) emoji->SetMatch(ringPoint->Match());
        emoji->HidePanel(true);
        emoji->Activate();
    }
}

void RingDestructible::ActivateController() {
    RingDestructibleEmojiController* emoji = _emojiController.Get();
    if (!emoji) return;
    if (const RingPoint* ringPoint = _ringPoint.Get()) emoji->SetMatch(ringPoint->Match());
    emoji->Activate();
}

void RingDestructible::Deactivate() {
    if (RingDestructibleEmojiController* emoji = _emojiController.Get()) emoji->Deactivate();
}

void RingDestructible::OnDisable() {
    // Pooled or switched off: back on its mark, armed, the bubble quiet.
    ResetState(true);
    // Has to follow the reset: a full reset activates the bubble again, so in the other order it
    // would stay active on a disabled target.
    if (RingDestructibleEmojiController* emoji = _emojiController.Get()) emoji->Deactivate();
}

void RingDestructible::OnTriggerEnter(const engine::TriggerContact& contact) {
    // Only the pass-by volume on this object: the body entering someone else's volume is not a pass.
    const auto* volume = dynamic_cast<const engine::Collider*>(contact.thisCollider);
    if (!volume || !volume->IsTrigger() || !contact.other || !contact.other->CompareTag("ball")) return;
    const RingPoint* ringPoint = _ringPoint.Get();
    // The flag silences both channels: after a real pass a predicted one is not reported either,
    // until the next reset.
    if (!ringPoint || _slowMotioned) return;
    switch (ringPoint->ChannelFor(*contact.other, contact.otherCollider)) {
        case ShotChannel::Real: PassedBy(); break;
        case ShotChannel::PreCompute: OnPreComputeSlowMotion.Invoke(_slowMotionCurve, SlowMotionDuration); break;
        case ShotChannel::None: break;
    }
}

void RingDestructible::PassedBy() {
    _slowMotioned = true;
    if (RingDestructibleEmojiController* emoji = _emojiController.Get()) {
        using EmojiType = RingDestructibleEmojiController::EmojiType;
        emoji->Show(engine::GlobalRandom::Range(0.0, 1.0) < 0.5 ? EmojiType::Shock : EmojiType::Negative);
    }
    const RingPoint* ringPoint = _ringPoint.Get();
    // With no ring point or no match the remark above still shows and just the slow motion is left
    // out.
    if (RingPointMatch* match = ringPoint ? ringPoint->Match() : nullptr) match->MakeSlowMotion(_slowMotionCurve, SlowMotionDuration);
}

void RingDestructible::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.other || !collision.other->CompareTag("ball")) return;
    RingPoint* ringPoint = _ringPoint.Get();
    if (!ringPoint) return;
    const ShotChannel channel = ringPoint->ChannelFor(*collision.other, collision.otherCollider);
    if (channel == ShotChannel::PreCompute) {
        // A prediction's ball: the ring point hears of it, the target stays as it is.
        if (!_destroyed) ringPoint->OnDestructibleBallCollision(*this, DestructibleBreakUp{_destroyVFX, VFXPoint()});
        return;
    }
    // Reached for the None channel as well as for Real, so a ball that cannot score still knocks
    // the target down. As _destroyed stays false in that case, a later real hit is still reported.
    Hit();
    if (channel != ShotChannel::Real || _destroyed) return;
    // Set before the report, so code that runs inside the call already sees the target as
    // destroyed and a second real hit is not reported.
    _destroyed = true;
    ringPoint->OnDestructibleBallCollision(*this, DestructibleBreakUp{_destroyVFX, VFXPoint()});
}

void RingDestructible::Hit() {
    engine::RigidBody* body = _rigidbody.Get();
    if (!body || body->UseGravity()) return;
    body->SetUseGravity(true);
    // A body hanging still may have been put to sleep by the physics engine, and gravity does not
    // move a sleeping body.
    body->WakeUp();
}
