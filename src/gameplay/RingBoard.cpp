#include "gameplay/RingBoard.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RingPoint.h"

namespace {

// |cos(half the angle)| above which a board counts as upright (about 0.1 degrees off).
constexpr float kUprightDot = 0.9999996f;

}  // namespace

void RingBoard::Configure(const engine::JsonReader& fields) {
    fields.Optional("movingBoardProbability", _movingBoardProbability);
    fields.Optional("staticBoardProbability", _staticBoardProbability);
    fields.Optional("mayVerticalMove", mayVerticalMove);
    fields.Optional("mayHorizontalMove", mayHorizontalMove);
    fields.Optional("maySwingMove", maySwingMove);
    fields.Optional("mayHide", mayHide);
}

void RingBoard::Awake() {
    _defaultLocalPosition = GetTransform().LocalPosition();
    _tubeJoint = Object().GetComponent<engine::HingeJoint>();
    if (engine::SceneObject* ring = Object().Find("Ring")) {
        _ring = ring;
        _ringLocalPosition = ring->GetTransform().LocalPosition();
        _ringLocalRotation = ring->GetTransform().LocalRotation();
    }
}

void RingBoard::RestoreRing() {
    if (engine::SceneObject* ring = _ring.Get()) {
        ring->GetTransform().SetLocalPosition(_ringLocalPosition);
        ring->GetTransform().SetLocalRotation(_ringLocalRotation);
    }
}

void RingBoard::FixAnchors() {
    constexpr glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Transform& transform = GetTransform();
    engine::RigidBody* body = Object().GetComponent<engine::RigidBody>();
    if (body && body->IsKinematic()) {
        // A board carried by its motion has no hinge to hold and no velocity of its own: it is
        // only kept upright (a jump, so only when it is not).
        if (std::abs(glm::dot(transform.LocalRotation(), upright)) < kUprightDot) transform.SetLocalRotation(upright);
        return;
    }
    transform.SetLocalRotation(upright);
    // The hinge is made from where the bodies stand: the board's and the pole's objects may have
    // moved since the last step (a segment placed, a board put back at rest), so they go there first.
    if (engine::Scene* scene = Object().GetScene())
        if (engine::PhysicsScene* physics = engine::PhysicsScene::Of(*scene)) physics->Sync();
    if (body) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The hinge holds the board where it stands now.
    if (engine::HingeJoint* joint = _tubeJoint.Get()) joint->SetSettings(joint->GetSettings());
}

void RingBoard::OnCollisionEnter(const engine::Collision& collision) {
    RingPoint* ringPoint = _ringPoint.Get();
    if (!ringPoint || !collision.other) return;
    const engine::SceneObject* ring = _ring.Get();
    _tags.clear();
    for (const engine::ContactPoint& point : collision.contacts) {
        if (!point.thisCollider) continue;
        const engine::SceneObject& part = point.thisCollider->Object();
        if (&part == ring) continue;  // the hoop reports its own contacts
        _tags.push_back(part.Tag());
    }
    if (_tags.empty()) return;
    switch (ringPoint->ChannelFor(*collision.other, collision.otherCollider)) {
        case ShotChannel::Real: OnBallCollision.Invoke(_tags); break;
        case ShotChannel::PreCompute: OnPreComputedBallCollision.Invoke(_tags); break;
        case ShotChannel::None: break;
    }
}
