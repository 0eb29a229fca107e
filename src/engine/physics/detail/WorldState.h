#pragma once

// Everything one PhysicsWorld owns: the Bullet world and its parts, our records of bodies,
// hinges and nets, and the contact entries. The public PhysicsWorld forwards here.

#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Net.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/SlotMap.h"

namespace engine::physics_detail {

struct SnapshotData {
    struct Body {
        BodyHandle handle;
        btTransform world;
        btTransform interpolation;
        btVector3 linear, angular;
        btVector3 interpolationLinear, interpolationAngular;
        btVector3 force, torque;
        int activation = ACTIVE_TAG;
        btScalar deactivationTime = 0;
    };
    struct Joint {
        JointHandle handle;
        btTransform frameA, frameB;
    };
    std::vector<Body> bodies;
    std::vector<Joint> joints;
    std::vector<PairKey> touching;
};

class WorldState {
public:
    explicit WorldState(const PhysicsSettings& settings);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    bool Step(float seconds, StepKind kind);

    // In or out of the Bullet world, with the hinges and contact entries that go with it.
    void AddToWorld(BodyRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    // Out and straight back in (new type, layer or mask), keeping entries and hinges.
    void Reinsert(BodyRecord& record);
    void SyncJoint(JointRecord& joint);
    void DestroyJointRecord(JointHandle handle);
    void DropContactCaches(btCollisionObject& object);

    btTransform NetWorldFrame(const NetRecord& net) const;

    SnapshotData Capture();
    void Restore(const SnapshotData& snapshot);
    // PhysicsWorld::SetRunningAhead; turning it off lets go of the bodies the run held.
    void SetRunningAhead(bool on);

    // Bullet, in construction order.
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    FilteringDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    OrderedSolver solver{&dispatcher};
    PairFilter filter;
    SoftRigidWorld world{&dispatcher, &broadphase, &solver, &configuration};

    SlotMap<BodyRecord, BodyHandle> bodies;
    SlotMap<JointRecord, JointHandle> joints;
    SlotMap<NetRecord, NetHandle> nets;
    ContactTracker tracker;
    ContactListener listener;

    bool autoSimulation = true;
    bool runningAhead = false;  // SetRunningAhead
    float fixedStep = 0.02f;
    btVector3 gravity{0, -9.81f, 0};

private:
    void PrimeStillBodies();
    void HoldLoneBodies();
    void ReleaseHeldBodies();
    void RefreshSweepLists();
    void SweepSpheresThroughTriggers();

    bool _busy = false;  // stepping or handing out events
    int _autoStepsSinceCleanup = 0;
    std::vector<ContactEvent> _events;
    std::vector<ContactEvent> _dispatching;
    bool _sweepListsDirty = true;
    std::vector<BodyRecord*> _triggers;
    std::vector<BodyRecord*> _spheres;
    std::vector<btVector3> _sphereStarts;
    // Bodies a run ahead holds still, with the activation they had.
    struct HeldBody {
        BodyHandle handle;
        int activation;
        btScalar deactivationTime;
    };
    std::vector<HeldBody> _held;
    bool _loneBodiesDirty = true;  // the bodies in the world changed since the held ones were chosen
};

}  // namespace engine::physics_detail
