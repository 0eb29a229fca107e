#include "engine/physics/detail/WorldState.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/physics/detail/Convert.h"

namespace engine::physics_detail {
namespace {

// Sparse distance-field cells (each ~300 bytes) that nets use to meet their ball: a few
// thousand are plenty for a street of hoops, where Bullet's default cap is 256 Ki cells.
constexpr int kDistanceFieldCells = 4096;
// Cells no net has used for kCleanupEvery * kCleanupLifetime automatic steps are freed.
constexpr int kCleanupEvery = 16;
constexpr int kCleanupLifetime = 16;

// Collects every part of a trigger that a swept sphere crosses.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        int index;
        btVector3 point;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        hits.push_back(Hit{index, result.m_hitPointLocal, normal});
        return m_closestHitFraction;  // keep the fraction at 1: every crossed part counts
    }
};

bool LayersMeet(const btCollisionObject& a, const btCollisionObject& b) {
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    return (pa->m_collisionFilterGroup & pb->m_collisionFilterMask) &&
           (pb->m_collisionFilterGroup & pa->m_collisionFilterMask);
}

}  // namespace

WorldState::WorldState(const PhysicsSettings& settings) {
    fixedStep = settings.fixedStep;
    gravity = ToBt(settings.gravity);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Pairs are processed in a history-free order, so a run ahead and the real run agree.
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Bounds of bodies that do not move are updated when they are moved (SetPose), not per step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(gravity);
    btSoftBodyWorldInfo& info = world.getWorldInfo();
    info.m_gravity = gravity;
    info.m_sparsesdf.Initialize(2383, kDistanceFieldCells);
}

WorldState::~WorldState() {
    // Bullet's world touches its objects when it goes; take them all out first.
    joints.ForEach([&](JointRecord& joint) {
        if (joint.inWorld) world.removeConstraint(joint.constraint.get());
        joint.inWorld = false;
    });
    nets.ForEach([&](NetRecord& net) {
        if (net.enabled) world.removeSoftBody(net.body.get());
        net.enabled = false;
    });
    bodies.ForEach([&](BodyRecord& record) {
        if (record.enabled) world.removeRigidBody(record.body.get());
        record.enabled = false;
    });
}

void WorldState::RefreshSweepLists() {
    if (!_sweepListsDirty) return;
    _triggers.clear();
    _spheres.clear();
    bodies.ForEach([&](BodyRecord& record) {
        if (!record.enabled) return;
        if (record.isTrigger) {
            _triggers.push_back(&record);
        } else if (record.IsDynamic() && record.sphereRadius > 0) {
            _spheres.push_back(&record);
        }
    });
    _sweepListsDirty = false;
}

// Manifolds see a ball only where a step starts, so a fast ball can jump over a thin trigger.
// Sweeping each sphere from its pose before the step to its pose after it catches those.
void WorldState::SweepSpheresThroughTriggers() {
    if (_triggers.empty()) return;
    SweepHits hits;
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        BodyRecord& sphere = *_spheres[i];
        const btVector3& from = _sphereStarts[i];
        const btVector3& to = sphere.body->getWorldTransform().getOrigin();
        if (from == to) continue;
        const btVector3 reach(sphere.sphereRadius, sphere.sphereRadius, sphere.sphereRadius);
        btVector3 sweptMin = from;
        btVector3 sweptMax = from;
        sweptMin.setMin(to);
        sweptMax.setMax(to);
        sweptMin -= reach;
        sweptMax += reach;
        const btTransform start(btQuaternion::getIdentity(), from);
        const btTransform end(btQuaternion::getIdentity(), to);
        for (BodyRecord* trigger : _triggers) {
            btRigidBody& body = *trigger->body;
            if (!LayersMeet(*sphere.body, body)) continue;
            const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(sweptMin, sweptMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            // A ball resting or rolling in a one-piece trigger: its manifold already says so.
            if (trigger->kind != ColliderShape::Compound && tracker.TouchingThisStep(*trigger, -1, sphere, -1)) continue;
            hits.hits.clear();
            btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(sphere.shapes.root.get()),
                                                start, end, &body, body.getCollisionShape(),
                                                body.getWorldTransform(), hits, 0);
            for (const SweepHits::Hit& hit : hits.hits) {
                tracker.ObserveSweep(sphere, *trigger, trigger->PartFromIndex(hit.index), hit.point, hit.normal);
            }
        }
    }
}

bool WorldState::Step(float seconds, StepKind kind) {
    if (_busy) {
        spdlog::error("[Physics] a step was asked for during a step or its contact events; refused");
        return false;
    }
    if (!std::isfinite(seconds) || seconds <= 0) {
        spdlog::error("[Physics] a step of {} s was refused", seconds);
        return false;
    }
    _busy = true;
    const bool automatic = kind == StepKind::Automatic;

    PrimeStillBodies();
    if (!automatic && runningAhead) HoldLoneBodies();

    RefreshSweepLists();
    _sphereStarts.resize(_spheres.size());
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        _sphereStarts[i] = _spheres[i]->body->getWorldTransform().getOrigin();
    }
    if (automatic) {
        nets.ForEach([&](NetRecord& net) {
            if (net.enabled) PrepareNetStep(net, NetWorldFrame(net), seconds);
        });
    }

    world.StepOnce(seconds, !automatic, !automatic && runningAhead);

    tracker.BeginStep();
    tracker.ObserveManifolds(dispatcher);
    SweepSpheresThroughTriggers();
    tracker.FinishStep(kind, _events);

    if (automatic) {
        nets.ForEach([&](NetRecord& net) {
            net.contactCount = net.enabled ? net.body->m_rcontacts.size() : 0;
        });
        if (++_autoStepsSinceCleanup >= kCleanupEvery) {
            world.getWorldInfo().m_sparsesdf.GarbageCollect(kCleanupLifetime);
            _autoStepsSinceCleanup = 0;
        }
    }

    // Handed out when the step is over; the listener may change the world (not step it).
    if (!_events.empty()) {
        _dispatching.swap(_events);
        if (listener) {
            const ContactListener call = listener;  // the listener may replace itself
            for (const ContactEvent& event : _dispatching) call(event);
        }
        _dispatching.clear();
    }
    _busy = false;
    return true;
}

// Bullet lets a body sleep once it has been still for gDeactivationTime (2 s), and until then
// steps it, solves its hinge and tests its contacts. A body that was put up still (just built,
// placed or stopped: its velocities are exactly zero) where nothing pulls it away, a board
// hanging on its hinge or a target hung with gravity off, has nothing to wait for: if its first
// step leaves it still, it sleeps at once, and whatever touches it wakes it. One hung off
// balance is not still after that step and swings as usual.
void WorldState::PrimeStillBodies() {
    bodies.ForEach([&](BodyRecord& record) {
        if (!record.enabled || !record.IsDynamic() || (record.useGravity && record.joints.empty())) return;
        btRigidBody& body = *record.body;
        if (body.getActivationState() != ACTIVE_TAG || body.getDeactivationTime() != 0) return;
        if (!body.getLinearVelocity().isZero() || !body.getAngularVelocity().isZero()) return;
        body.setDeactivationTime(gDeactivationTime);
    });
}

// A run ahead is about what bodies do to one another. A dynamic body whose layers meet only
// fixed solids (a miss copy rolling on the street) can do nothing to any body or trigger, so a
// run ahead holds it where it is, out of the simulation: stepping it would cost as much as the
// ball and change nothing the run looks at. The run puts it back as it found it. Chosen again
// whenever the bodies in the world change; one that may now meet something is let go.
void WorldState::HoldLoneBodies() {
    if (!_loneBodiesDirty) return;
    ReleaseHeldBodies();
    _loneBodiesDirty = false;
    // Every layer that something moving, or a trigger, has, and every layer it meets.
    int groups = 0, masks = 0;
    bodies.ForEach([&](const BodyRecord& record) {
        if (!record.enabled || (record.type == BodyType::Static && !record.isTrigger)) return;
        groups |= record.group;
        masks |= record.mask;
    });
    bodies.ForEach([&](BodyRecord& record) {
        if (!record.enabled || !record.IsDynamic() || record.isTrigger) return;
        btRigidBody& body = *record.body;
        const int activation = body.getActivationState();
        if (activation == ISLAND_SLEEPING || activation == DISABLE_SIMULATION) return;
        if ((record.mask & groups) && (record.group & masks)) return;  // may meet one of them
        _held.push_back({record.handle, activation, body.getDeactivationTime()});
        body.forceActivationState(DISABLE_SIMULATION);
    });
}

void WorldState::ReleaseHeldBodies() {
    for (const HeldBody& held : _held) {
        if (BodyRecord* record = bodies.Get(held.handle)) {
            record->body->forceActivationState(held.activation);
            record->body->setDeactivationTime(held.deactivationTime);
        }
    }
    _held.clear();
    _loneBodiesDirty = true;
}

void WorldState::SetRunningAhead(bool on) {
    if (!on) ReleaseHeldBodies();
    runningAhead = on;
}

void WorldState::AddToWorld(BodyRecord& record) {
    if (record.enabled) return;
    world.addRigidBody(record.body.get(), record.group, record.mask);
    record.enabled = true;
    if (record.IsDynamic()) record.body->activate(true);
    for (JointHandle handle : record.joints) {
        if (JointRecord* joint = joints.Get(handle)) SyncJoint(*joint);
    }
    _sweepListsDirty = _loneBodiesDirty = true;
}

void WorldState::RemoveFromWorld(BodyRecord& record) {
    if (!record.enabled) return;
    record.enabled = false;
    for (JointHandle handle : record.joints) {
        if (JointRecord* joint = joints.Get(handle)) SyncJoint(*joint);
    }
    world.removeRigidBody(record.body.get());
    tracker.ForgetBody(record.handle.index);
    _sweepListsDirty = _loneBodiesDirty = true;
}

void WorldState::Reinsert(BodyRecord& record) {
    if (!record.enabled) return;
    const int activation = record.body->getActivationState();
    world.removeRigidBody(record.body.get());
    world.addRigidBody(record.body.get(), record.group, record.mask);
    if (record.IsDynamic()) record.body->forceActivationState(activation);
    _sweepListsDirty = _loneBodiesDirty = true;
}

void WorldState::SyncJoint(JointRecord& joint) {
    const BodyRecord* body = bodies.Get(joint.body);
    const BodyRecord* connected = joint.connected.IsNull() ? nullptr : bodies.Get(joint.connected);
    const bool wanted = body && body->enabled && (joint.connected.IsNull() || (connected && connected->enabled));
    if (wanted == joint.inWorld) return;
    if (wanted) {
        world.addConstraint(joint.constraint.get(), true);
    } else {
        world.removeConstraint(joint.constraint.get());
    }
    joint.inWorld = wanted;
}

void WorldState::DestroyJointRecord(JointHandle handle) {
    JointRecord* joint = joints.Get(handle);
    if (!joint) return;
    if (joint->inWorld) world.removeConstraint(joint->constraint.get());
    for (BodyHandle side : {joint->body, joint->connected}) {
        if (BodyRecord* record = bodies.Get(side)) std::erase(record->joints, handle);
    }
    joints.Remove(handle);
}

void WorldState::DropContactCaches(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
}

btTransform WorldState::NetWorldFrame(const NetRecord& net) const {
    if (const BodyRecord* rim = bodies.Get(net.rim)) return rim->body->getWorldTransform() * net.frameOnRim;
    return net.frameOnRim;
}

SnapshotData WorldState::Capture() {
    SnapshotData snapshot;
    bodies.ForEach([&](BodyRecord& record) {
        if (record.type == BodyType::Static) return;
        btRigidBody& body = *record.body;
        snapshot.bodies.push_back(SnapshotData::Body{
            record.handle, body.getWorldTransform(), body.getInterpolationWorldTransform(),
            body.getLinearVelocity(), body.getAngularVelocity(), body.getInterpolationLinearVelocity(),
            body.getInterpolationAngularVelocity(), body.getTotalForce(), body.getTotalTorque(),
            body.getActivationState(), body.getDeactivationTime()});
        if (record.enabled) DropContactCaches(body);
    });
    joints.ForEach([&](JointRecord& joint) {
        snapshot.joints.push_back(SnapshotData::Joint{joint.handle, joint.constraint->getFrameOffsetA(),
                                                      joint.constraint->getFrameOffsetB()});
    });
    snapshot.touching = tracker.Touching();
    return snapshot;
}

void WorldState::Restore(const SnapshotData& snapshot) {
    ReleaseHeldBodies();
    for (const SnapshotData::Body& state : snapshot.bodies) {
        BodyRecord* record = bodies.Get(state.handle);
        if (!record) continue;
        btRigidBody& body = *record->body;
        // Not setWorldTransform: the world inertia tensor must turn back with the body.
        body.setCenterOfMassTransform(state.world);
        body.setInterpolationWorldTransform(state.interpolation);
        body.setLinearVelocity(state.linear);
        body.setAngularVelocity(state.angular);
        body.setInterpolationLinearVelocity(state.interpolationLinear);
        body.setInterpolationAngularVelocity(state.interpolationAngular);
        body.clearForces();
        body.applyCentralForce(state.force);
        body.applyTorque(state.torque);
        body.forceActivationState(state.activation);
        body.setDeactivationTime(state.deactivationTime);
        if (record->enabled) {
            world.updateSingleAabb(&body);
            DropContactCaches(body);
        }
    }
    for (const SnapshotData::Joint& state : snapshot.joints) {
        if (JointRecord* joint = joints.Get(state.handle)) joint->constraint->setFrames(state.frameA, state.frameB);
    }
    // Entries of bodies that have left the world since are over.
    std::vector<PairKey> touching = snapshot.touching;
    std::erase_if(touching, [&](const PairKey& key) {
        const BodyRecord* a = bodies.GetAt(key.a);
        const BodyRecord* b = bodies.GetAt(key.b);
        return !a || !b || !a->enabled || !b->enabled;
    });
    tracker.SetTouching(std::move(touching));
}

}  // namespace engine::physics_detail
