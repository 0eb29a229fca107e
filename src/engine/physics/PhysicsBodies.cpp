// PhysicsWorld: rigid bodies.

#include <algorithm>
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
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::WorldState;

namespace {

// GetName and GetTag return references, so an unknown handle needs an empty string that outlives
// the call.
const std::string kEmpty;


// Our drag is a decay rate (v(t) = v0 * exp(-drag * t)); Bullet's damping is the share of
// speed lost per second.
btScalar DampingFromDrag(float drag) { return 1.0f - std::exp(-drag); }

// Refuses a NaN or infinite vector handed to an operation on `record`, with a log line.
bool Accept(const BodyRecord& record, glm::vec3 v, const char* what) {
    if (Finite(v)) return true;
    spdlog::error("[Physics] {} for \"{}\" refused: NaN or infinite", what, DisplayName(record.name, record.tag));
    return false;
}

// Zero passes; negative, NaN and infinite values are logged and refused.
bool AcceptScalar(const BodyRecord& record, float v, const char* what) {
    if (std::isfinite(v) && v >= 0) return true;
    spdlog::error("[Physics] {} {} for \"{}\" refused", what, v, DisplayName(record.name, record.tag));
    return false;
}

// `offset` runs from the centre of mass to the point of application, in world axes; a zero offset
// gives no spin. An impulse changes the velocity at once, while a force is accumulated and acts
// during stepping. The body is woken because Bullet does not move a sleeping one.
void ApplyLinear(btRigidBody& body, const btVector3& force, const btVector3& offset, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        body.applyImpulse(force, offset);
    } else {
        body.applyForce(force, offset);
    }
    body.activate(true);
}

}  // namespace

std::string CheckBodyDef(const BodyDef& def) { return physics_detail::CheckBody(def); }

// Checks the definition before anything is allocated, so a refusal returns a null handle and
// leaves the world untouched. Then the record, its shapes and the Bullet body are made in that
// order, since the body points at the shape. Flags, velocities and gravity are settled before the
// body enters the world at the very end.
BodyHandle PhysicsWorld::CreateBody(const BodyDef& def) {
    WorldState& s = *_state;
    const std::string name = DisplayName(def.name, def.tag);
    if (const std::string bad = physics_detail::CheckBody(def); !bad.empty()) {
        spdlog::error("[Physics] body \"{}\" refused: {}", name, bad);
        return {};
    }

    auto record = std::make_unique<BodyRecord>();
    record->name = def.name;
    record->tag = def.tag;
    record->userValue = def.userValue;
    record->ridesOn = def.ridesOn;
    record->type = def.type;
    record->kind = def.shape.kind;
    record->isTrigger = def.isTrigger;
    record->enabled = false;
    record->useGravity = def.useGravity;
    record->group = static_cast<int>(def.layer);
    record->mask = static_cast<int>(def.mask);
    // Kept for static and kinematic bodies too, although Bullet is given zero for them, so that
    // SetType can make them dynamic later.
    record->mass = def.mass;
    record->sphereRadius = def.shape.kind == ColliderShape::Sphere ? def.shape.radius : 0.0f;
    for (const ColliderPart& part : def.parts) record->parts.push_back({part.tag, part.userValue});
    record->shapes = physics_detail::BuildShapes(def, name);
    btCollisionShape* shape = record->shapes.root.get();
    // The inertia is worked out whatever the type, again for a later SetType. Triangle meshes are
    // left out because Bullet has no local inertia for a concave mesh and they cannot be dynamic
    // anyway.
    if (def.mass > 0 && def.shape.kind != ColliderShape::TriangleMesh) {
        shape->calculateLocalInertia(def.mass, record->localInertia);
    }

    const bool dynamic = def.type == BodyType::Dynamic;
    // Bullet treats zero mass as immovable, hence the zeros for anything not dynamic. There is no
    // motion state, so the start pose comes from m_startWorldTransform and later poses are read
    // from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? def.mass : 0.0f, nullptr, shape,
                                                  dynamic ? record->localInertia : btVector3(0, 0, 0));
    info.m_startWorldTransform = ToBt(def.pose);
    // A drag of 0.5 becomes a damping of 1 - exp(-0.5) = 0.393, so 0.607 of the speed is left
    // after one second and 0.368 after two, which is exp(-0.5 * 2).
    info.m_linearDamping = DampingFromDrag(def.drag);
    info.m_angularDamping = DampingFromDrag(def.angularDrag);
    info.m_friction = def.friction;
    info.m_restitution = def.bounciness;
    record->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record->body;
    // Leads from a Bullet body back to its record. The record is on the heap, so moving its
    // unique_ptr into the table below does not change this address.
    body.setUserPointer(record.get());
    // Contacts with a trigger are still detected, but the solver does not push the bodies apart.
    if (def.isTrigger) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (def.type == BodyType::Kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps a kinematic body from falling asleep when it has stood still for a while.
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    if (dynamic) {
        body.setLinearVelocity(ToBt(def.velocity));
        body.setAngularVelocity(ToBt(def.angularVelocity));
        if (def.continuousCollision) {
            btVector3 center;
            btScalar radius;
            shape->getBoundingSphere(center, radius);
            // A body that moves more than half its bounding radius in one step is swept along its
            // path with a smaller sphere, so it does not pass through thin things. With a bounding
            // radius of 0.2 m the sweep starts beyond 0.1 m per step and uses a sphere of 0.16 m.
            body.setCcdMotionThreshold(radius * 0.5f);
            body.setCcdSweptSphereRadius(radius * 0.8f);
        }
    }
    if (!def.useGravity) {
        // Bullet hands the world's gravity to a body as it is added unless this flag is set, so it
        // must be in place before AddToWorld.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }

    const BodyHandle handle = s.bodies.Insert(std::move(record));
    BodyRecord& stored = *s.bodies.Get(handle);
    // The handle exists only once the record is in the table, so it is written back here, before
    // the body can take part in the world.
    stored.handle = handle;
    if (def.enabled) s.AddToWorld(stored);
    return handle;
}

// Undoes everything that refers to the body before the record itself goes: its place in the world,
// its joints, the nets hung on it or linked to it, and the cached shape distances. An unknown
// handle is ignored, so destroying twice does no harm.
void PhysicsWorld::DestroyBody(BodyHandle handle) {
    WorldState& s = *_state;
    BodyRecord* record = s.bodies.Get(handle);
    if (!record) return;
    s.RemoveFromWorld(*record);
    // The loop walks a copy, so it does not depend on what DestroyJointRecord does to the record's
    // own list.
    const std::vector<JointHandle> joints = record->joints;
    for (JointHandle joint : joints) s.DestroyJointRecord(joint);
    s.nets.ForEach([&](physics_detail::NetRecord& net) {
        if (net.rim == handle) {
            // The world frame has to be taken while `rim` is still set. Without a rim the stored
            // frame is read as a world frame, so the order of these two lines matters.
            net.frameOnRim = s.NetWorldFrame(net);  // it stays hanging where it is
            net.rim = {};
        }
        if (net.balls.sphere == handle || net.balls.capsule == handle) {
            if (net.balls.sphere == handle) {
                net.sphere = nullptr;
                net.balls.sphere = {};
            } else {
                net.capsule = nullptr;
                net.balls.capsule = {};
            }
            // Gives the cloth a fresh broadphase proxy, so pairs found while the ball was linked
            // are dropped. A disabled net is skipped.
            if (net.enabled) s.world.refreshBroadphaseProxy(net.body.get());
        }
    });
    // Bullet's soft bodies cache distance cells by shape address. They must be purged while the
    // shapes are alive, or a new shape allocated at the same address could be matched with the old
    // one's cells.
    btSparseSdf<3>& distances = s.world.getWorldInfo().m_sparsesdf;
    distances.RemoveReferences(record->shapes.root.get());
    for (auto& child : record->shapes.children) distances.RemoveReferences(child.get());
    // Comes last because `record`, with its body and shapes, is used up to this point.
    s.bodies.Remove(handle);
}

bool PhysicsWorld::IsValid(BodyHandle body) const { return _state->bodies.Get(body) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return _state->bodies.Size(); }

// Disabling takes the body out of the world but keeps its record, so the handle stays valid and
// the body can be enabled again.
void PhysicsWorld::SetEnabled(BodyHandle handle, bool enabled) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record) return;
    if (enabled) {
        _state->AddToWorld(*record);
    } else {
        _state->RemoveFromWorld(*record);
    }
}

bool PhysicsWorld::IsEnabled(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record && record->enabled;
}

BodyType PhysicsWorld::GetType(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    // An unknown handle reads as Static, so callers that must tell the two apart need IsValid.
    return record ? record->type : BodyType::Static;
}

// Changes the type of the existing Bullet body, so the handle stays the same. Both refusals come
// before the first change and leave the body as it was. The body starts its new type at rest,
// whatever its speed was before.
void PhysicsWorld::SetType(BodyHandle handle, BodyType type) {
    WorldState& s = *_state;
    BodyRecord* record = s.bodies.Get(handle);
    if (!record || record->type == type) return;
    const std::string name = DisplayName(record->name, record->tag);
    if (type == BodyType::Dynamic && record->kind == ColliderShape::TriangleMesh) {
        spdlog::error("[Physics] \"{}\" cannot turn dynamic: a triangle mesh can only be static or kinematic", name);
        return;
    }
    if (type == BodyType::Dynamic && record->mass <= 0) {
        spdlog::error("[Physics] \"{}\" cannot turn dynamic: it has no mass", name);
        return;
    }
    btRigidBody& body = *record->body;
    // Both type bits are cleared and the other flags kept, so a trigger remains a trigger.
    const int flags = body.getCollisionFlags() &
                      ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    const btVector3 zero(0, 0, 0);
    record->type = type;
    switch (type) {
        case BodyType::Dynamic:
            body.setCollisionFlags(flags);
            body.setMassProps(record->mass, record->localInertia);
            // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, the state a
            // kinematic body is in.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
            break;
        case BodyType::Kinematic:
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, zero);
            body.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyType::Static:
            // The static bit is not set by hand: setMassProps raises it when the mass is 0, and
            // clears it for a positive mass.
            body.setCollisionFlags(flags);
            body.setMassProps(0, zero);
            body.forceActivationState(ACTIVE_TAG);
            break;
    }
    // setMassProps changes only the inertia in the body's own frame; this derives the world-space
    // tensor from it and the current rotation.
    body.updateInertiaTensor();
    body.setLinearVelocity(zero);
    body.setAngularVelocity(zero);
    body.setInterpolationLinearVelocity(zero);
    body.setInterpolationAngularVelocity(zero);
    // Past and present pose are made equal, so no leftover movement is turned into a velocity in
    // the next step.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.clearForces();
    if (!record->useGravity) body.setGravity(zero);
    // Bullet sorts bodies into static and moving ones when they are added, so the new type has to
    // go through the world again.
    s.Reinsert(*record);
    if (record->enabled && type == BodyType::Dynamic) body.activate(true);
}

const std::string& PhysicsWorld::GetName(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? record->name : kEmpty;
}

const std::string& PhysicsWorld::GetTag(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? record->tag : kEmpty;
}

std::uint64_t PhysicsWorld::GetUserValue(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? record->userValue : 0;
}

Pose PhysicsWorld::GetPose(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? physics_detail::ToPose(record->body->getWorldTransform()) : Pose{};
}

glm::vec3 PhysicsWorld::GetPosition(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? ToGlm(record->body->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetPose(BodyHandle handle, const Pose& pose, bool teleport) {
    WorldState& s = *_state;
    BodyRecord* record = s.bodies.Get(handle);
    if (!record) return;
    const glm::quat& q = pose.rotation;
    // Besides NaN and infinity, a quaternion of almost no length is refused: it describes no
    // rotation and cannot be normalised.
    if (!Finite(pose.position) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
        !std::isfinite(q.w) || glm::dot(q, q) < 1e-12f) {
        spdlog::error("[Physics] pose for \"{}\" refused: NaN, infinite or zero rotation",
                      DisplayName(record->name, record->tag));
        return;
    }
    btRigidBody& body = *record->body;
    const btTransform transform = ToBt(pose);
    if (record->type == BodyType::Kinematic) {
        // It keeps where it was, so the step can give it the velocity of the move.
        body.setWorldTransform(transform);
        // A teleport also overwrites the remembered pose, so the jump yields no velocity and does
        // not fling bodies that touch it. Without `teleport` the difference between the two poses
        // counts as motion.
        if (teleport) {
            body.setInterpolationWorldTransform(transform);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
    } else {
        body.setCenterOfMassTransform(transform);  // turns the world inertia tensor along
    }
    if (record->IsDynamic()) body.activate(true);
    // Refreshes the bounds at once, so the broadphase has the new place before the next step. A
    // body outside the world has no broadphase entry to update.
    if (record->enabled) s.world.updateSingleAabb(&body);
}

// Sleeping bodies are skipped because their pose does not change. `visit` runs in the middle of
// the walk over the body table, so it should not create or destroy bodies.
void PhysicsWorld::ForEachAwakeDynamicBody(
    const std::function<void(BodyHandle, std::uint64_t, const Pose&)>& visit) const {
    _state->bodies.ForEach([&](const BodyRecord& record) {
        if (record.enabled && record.IsDynamic() && record.body->isActive()) {
            visit(record.handle, record.userValue, physics_detail::ToPose(record.body->getWorldTransform()));
        }
    });
}

glm::vec3 PhysicsWorld::GetVelocity(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? ToGlm(record->body->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record ? ToGlm(record->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyHandle handle, glm::vec3 velocity) {
    BodyRecord* record = _state->bodies.Get(handle);
    // Static and kinematic bodies and unknown handles are passed over silently; only a non-finite
    // vector is logged.
    if (!record || !record->IsDynamic() || !Accept(*record, velocity, "velocity")) return;
    record->body->setLinearVelocity(ToBt(velocity));
    record->body->activate(true);  // a sleeping body would ignore it
}

void PhysicsWorld::SetAngularVelocity(BodyHandle handle, glm::vec3 angularVelocity) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !record->IsDynamic() || !Accept(*record, angularVelocity, "angular velocity")) return;
    record->body->setAngularVelocity(ToBt(angularVelocity));
    record->body->activate(true);
}

void PhysicsWorld::AddForce(BodyHandle handle, glm::vec3 force, ForceMode mode) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !record->IsDynamic() || !Accept(*record, force, "force")) return;
    ApplyLinear(*record->body, ToBt(force), btVector3(0, 0, 0), mode);
}

void PhysicsWorld::AddForceAtPosition(BodyHandle handle, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !record->IsDynamic() || !Accept(*record, force, "force") ||
        !Accept(*record, worldPoint, "force position")) {
        return;
    }
    btRigidBody& body = *record->body;
    // Bullet expects the point relative to the centre of mass, so the world point is converted
    // here.
    ApplyLinear(body, ToBt(force), ToBt(worldPoint) - body.getCenterOfMassPosition(), mode);
}

void PhysicsWorld::AddTorque(BodyHandle handle, glm::vec3 torque, ForceMode mode) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !record->IsDynamic() || !Accept(*record, torque, "torque")) return;
    if (mode == ForceMode::Impulse) {
        record->body->applyTorqueImpulse(ToBt(torque));
    } else {
        record->body->applyTorque(ToBt(torque));
    }
    record->body->activate(true);
}

// Pushes one body away from `center`, fading linearly to nothing at `radius`. The distance is
// measured to the body's bounding box, not its centre, so a large body is hit as soon as its near
// side is in range. A radius of 0 means no fading and no range limit.
void PhysicsWorld::AddExplosionForce(BodyHandle handle, float force, glm::vec3 center, float radius,
                                     float upwardsModifier, ForceMode mode) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !record->IsDynamic()) return;
    if (!std::isfinite(force) || !std::isfinite(upwardsModifier) || !Accept(*record, center, "explosion centre") ||
        !AcceptScalar(*record, radius, "explosion radius")) {
        return;
    }
    btRigidBody& body = *record->body;
    btVector3 boundsMin, boundsMax;
    body.getAabb(boundsMin, boundsMax);
    const btVector3 origin = ToBt(center);
    btVector3 nearest = origin;
    // Clamping the centre to the box, axis by axis, gives the nearest point of the box. A centre
    // inside the box is its own nearest point, so the distance is 0 and the full force applies.
    nearest.setMax(boundsMin);
    nearest.setMin(boundsMax);
    const btScalar distance = (nearest - origin).length();
    if (radius > 0 && distance > radius) return;
    // With force 100 and radius 4, a box 1 m away gets 100 * (1 - 1/4) = 75.
    const btScalar strength = radius > 0 ? force * (1 - distance / radius) : force;
    // The direction is taken from a point lowered by upwardsModifier, which tilts the push upward.
    // For a centre at the origin and a body at (2, 0, 0), a modifier of 2 gives (2, 2, 0), a push
    // at 45 degrees. Strength and distance still use the real centre.
    const btVector3 apparent = origin - btVector3(0, upwardsModifier, 0);
    btVector3 direction = body.getCenterOfMassPosition() - apparent;
    // A body sitting exactly on the lowered point has no direction to normalise, so it is pushed
    // straight up.
    direction = direction.fuzzyZero() ? btVector3(0, 1, 0) : direction.normalized();
    // Applied at the nearest point of the box, so an off-centre blast also spins the body.
    ApplyLinear(body, direction * strength, nearest - body.getCenterOfMassPosition(), mode);
}

void PhysicsWorld::Sleep(BodyHandle handle) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !record->IsDynamic()) return;
    btRigidBody& body = *record->body;
    // The velocities are cleared first, or the body would carry on with its old motion when
    // something wakes it.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyHandle handle) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (record && record->IsDynamic()) record->body->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyHandle handle) const {
    const BodyRecord* record = _state->bodies.Get(handle);
    return record && record->IsDynamic() && record->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::SetUseGravity(BodyHandle handle, bool useGravity) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || record->useGravity == useGravity) return;
    record->useGravity = useGravity;
    btRigidBody& body = *record->body;
    if (useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // The world gives out gravity when a body is added, so one already inside has to be handed
        // it here.
        if (record->IsDynamic()) body.setGravity(_state->gravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // A body asleep in mid-air would otherwise stay there after gravity comes back.
    if (record->IsDynamic()) body.activate(true);
}

// Zero is refused because Bullet would take it to mean immovable; SetType is the way to stop a
// body from moving. For a body that is not dynamic, mass and inertia are only stored, ready for a
// later SetType.
void PhysicsWorld::SetMass(BodyHandle handle, float mass) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record) return;
    if (!std::isfinite(mass) || mass <= 0) {
        spdlog::error("[Physics] mass {} for \"{}\" refused", mass, DisplayName(record->name, record->tag));
        return;
    }
    if (record->kind == ColliderShape::TriangleMesh) return;
    record->mass = mass;
    record->shapes.root->calculateLocalInertia(mass, record->localInertia);
    if (!record->IsDynamic()) return;
    btRigidBody& body = *record->body;
    // Bullet stores the weight as a force, mass times acceleration, so the acceleration is set
    // again after the mass. Going from 2 kg to 4 kg under 9.8 m/s² raises the weight from 19.6 N
    // to 39.2 N, and the body falls just as fast.
    const btVector3 acceleration = body.getGravity();
    body.setMassProps(mass, record->localInertia);
    body.updateInertiaTensor();
    body.setGravity(acceleration);
}

void PhysicsWorld::SetDrag(BodyHandle handle, float drag, float angularDrag) {
    BodyRecord* record = _state->bodies.Get(handle);
    // Both values are checked before either is applied, so a bad one leaves the old pair in place.
    if (!record || !AcceptScalar(*record, drag, "drag") || !AcceptScalar(*record, angularDrag, "angular drag")) {
        return;
    }
    record->body->setDamping(DampingFromDrag(drag), DampingFromDrag(angularDrag));
}

void PhysicsWorld::SetMaterial(BodyHandle handle, float bounciness, float friction) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record || !AcceptScalar(*record, bounciness, "bounciness") || !AcceptScalar(*record, friction, "friction")) {
        return;
    }
    record->body->setRestitution(bounciness);
    record->body->setFriction(friction);
}

void PhysicsWorld::SetLayer(BodyHandle handle, std::uint32_t layer, std::uint32_t mask) {
    BodyRecord* record = _state->bodies.Get(handle);
    if (!record) return;
    record->group = static_cast<int>(layer);
    record->mask = static_cast<int>(mask);
    // Bullet takes the group and mask when a body is added, so changing the record alone would
    // have no effect on a body already in the world.
    _state->Reinsert(*record);
}

}  // namespace engine
