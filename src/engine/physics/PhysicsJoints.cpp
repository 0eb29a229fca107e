// PhysicsWorld: hinges.

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Definitions.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::DisplayName;
using physics_detail::Finite;
using physics_detail::JointRecord;
using physics_detail::ToBt;
using physics_detail::WorldState;

namespace {

constexpr float kPi = 3.14159265f;
// Below Bullet's usual 0.8 m/s and 1 rad/s a hinged board would fall asleep still tilted.
constexpr btScalar kHingedSleepThreshold = 0.01f;


// Returns the reason for refusal, or an empty string when the definition is good. The caller
// passes a null connected both for a world-held hinge and for a handle that finds nothing; the
// handle in def tells the two apart.
std::string CheckHinge(const HingeDef& def, const BodyRecord* body, const BodyRecord* connected) {
    if (!body) return "no such body";
    if (!body->IsDynamic()) return "the hinged body must be dynamic";
    if (!def.connectedBody.IsNull() && !connected) return "no such connected body";
    if (connected == body) return "a body cannot be hinged to itself";
    if (!Finite(def.anchor) || !Finite(def.axis)) return "NaN or infinite anchor or axis";
    // Compares the squared length, so an axis shorter than about 1e-6 counts as zero; CreateHinge
    // normalizes it later and would divide by almost nothing.
    if (glm::dot(def.axis, def.axis) < 1e-12f) return "zero axis";
    for (float v : {def.minAngle, def.maxAngle, def.spring, def.damper, def.targetAngle}) {
        if (!std::isfinite(v)) return "NaN or infinite value";
    }
    // Equal limits pass and hold the hinge at one angle. Without useLimits the two angles need
    // only be finite.
    if (def.useLimits && (def.minAngle > def.maxAngle || def.minAngle < -kPi || def.maxAngle > kPi)) {
        return "limits must be ordered and within [-pi, pi]";
    }
    if (def.spring < 0 || def.damper < 0) return "negative spring or damper";
    return {};
}

}  // namespace

JointHandle PhysicsWorld::CreateHinge(const HingeDef& def) {
    WorldState& s = *_state;
    BodyRecord* body = s.bodies.Get(def.body);
    BodyRecord* connected = def.connectedBody.IsNull() ? nullptr : s.bodies.Get(def.connectedBody);
    if (const std::string bad = CheckHinge(def, body, connected); !bad.empty()) {
        spdlog::error("[Physics] hinge \"{}\" refused: {}", DisplayName(def.name), bad);
        return {};
    }

    // The constraint's x axis is the hinge axis; the connected side (or the world) is its
    // first body, so its angle is the body's turn relative to what holds it.
    const btQuaternion turn = shortestArcQuat(btVector3(1, 0, 0), ToBt(glm::normalize(def.axis)));
    const btTransform frameInBody(turn, ToBt(def.anchor));
    const btTransform frameInWorld = body->body->getWorldTransform() * frameInBody;
    btRigidBody& holder = connected ? *connected->body : btTypedConstraint::getFixedBody();
    // Both frames describe the same place at creation, so the present pose becomes angle zero.
    // With unrotated bodies, a body at (0, 2, 0) with anchor (0, 1, 0) puts the hinge at (0, 3,
    // 0); a holder at (0, 5, 0) sees it at (0, -2, 0). The fixed body sits at the origin, so the
    // world frame serves unchanged.
    const btTransform frameInHolder =
        connected ? connected->body->getWorldTransform().inverse() * frameInWorld : frameInWorld;

    auto joint = std::make_unique<JointRecord>();
    joint->name = def.name;
    joint->body = def.body;
    joint->connected = def.connectedBody;
    joint->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(holder, *body->body, frameInHolder,
                                                                         frameInBody, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *joint->constraint;
    // Equal lower and upper limits lock an axis, so the anchor points cannot drift apart.
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    if (def.useLimits) {
        // Only x gets a range; y and z stay locked at zero, which is what makes this six-axis
        // constraint a hinge.
        c.setAngularLowerLimit(btVector3(def.minAngle, 0, 0));
        c.setAngularUpperLimit(btVector3(def.maxAngle, 0, 0));
    } else {
        c.setAngularLowerLimit(btVector3(1, 0, 0));  // lower above upper: free
        c.setAngularUpperLimit(btVector3(-1, 0, 0));
    }
    if (def.spring > 0 || def.damper > 0) {
        // Indices 0 to 2 are the linear axes, so 3 is rotation about x, the hinge axis. A damper
        // alone also enables the spring, with zero stiffness.
        c.enableSpring(3, true);
        c.setStiffness(3, def.spring);
        c.setDamping(3, def.damper);
        c.setEquilibriumPoint(3, def.targetAngle);
    }
    body->body->setSleepingThresholds(kHingedSleepThreshold, kHingedSleepThreshold);

    const JointHandle handle = s.joints.Insert(std::move(joint));
    // The record was moved into the store, so joint is empty from here on and the handle is the
    // way back to it.
    JointRecord& stored = *s.joints.Get(handle);
    stored.handle = handle;
    body->joints.push_back(handle);
    if (connected) connected->joints.push_back(handle);
    // Comes last, when the record has its handle and the bodies list it.
    s.SyncJoint(stored);
    return handle;
}

void PhysicsWorld::DestroyJoint(JointHandle joint) { _state->DestroyJointRecord(joint); }

bool PhysicsWorld::IsValid(JointHandle joint) const { return _state->joints.Get(joint) != nullptr; }

// The anchor is in the connected body's space, or in world space when the world holds the hinge.
// Only the origin of that frame changes, so the axis and the zero angle stay as created.
void PhysicsWorld::SetHingeConnectedAnchor(JointHandle handle, glm::vec3 anchor) {
    JointRecord* joint = _state->joints.Get(handle);
    if (!joint) return;
    if (!Finite(anchor)) {
        spdlog::error("[Physics] anchor for hinge \"{}\" refused: NaN or infinite", DisplayName(joint->name));
        return;
    }
    btGeneric6DofSpring2Constraint& c = *joint->constraint;
    btTransform frame = c.getFrameOffsetA();
    frame.setOrigin(ToBt(anchor));
    c.setFrames(frame, c.getFrameOffsetB());
    // A sleeping body would otherwise stay where it is and not follow the moved anchor.
    if (BodyRecord* body = _state->bodies.Get(joint->body)) body->body->activate(true);
}

float PhysicsWorld::GetHingeAngle(JointHandle handle) const {
    JointRecord* joint = _state->joints.Get(handle);
    if (!joint) return 0.0f;
    // The constraint caches its angle, so it is recomputed from the bodies' current poses before
    // reading.
    joint->constraint->calculateTransforms();
    return joint->constraint->getAngle(0);
}

}  // namespace engine
