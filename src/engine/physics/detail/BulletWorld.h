#pragma once

// Our Bullet world: a soft-rigid world that can step its rigid bodies alone (hand steps), and
// the broadphase and near-phase filters that decide who meets whom.

#include <cstdint>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

namespace engine::physics_detail {

// Skips every soft body pair during hand steps (the nets are not stepped), and any net pair
// but the one with the net's linked ball; while running ahead, also every pair without a
// dynamic body. Numbers each contact manifold in the order they are made (OrderedSolver).
class FilteringDispatcher : public btCollisionDispatcher {
public:
    explicit FilteringDispatcher(btCollisionConfiguration* configuration);
    bool rigidOnly = false;
    bool dynamicPairsOnly = false;

    btPersistentManifold* getNewManifold(const btCollisionObject* body0, const btCollisionObject* body1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    std::uint64_t SerialOf(const btPersistentManifold* manifold) const;

private:
    std::unordered_map<const btPersistentManifold*, std::uint64_t> _serials;
    std::uint64_t _nextSerial = 0;
};

// Bullet's solver takes an island's contacts in the order its island manager sorts them: by
// island and bodies, with an unstable sort. A body pair with several manifolds (a ball on a
// rim made of parts) then comes in an order that depends on every other manifold in the world,
// such as one of a ball rolling far away, and the solver's rounding with it. This solver takes
// them by bodies and then newest first, so a throw comes out the same whatever else is touching.
class OrderedSolver : public btSequentialImpulseConstraintSolver {
public:
    explicit OrderedSolver(const FilteringDispatcher* dispatcher) : _dispatcher(dispatcher) {}

protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;

private:
    const FilteringDispatcher* _dispatcher;
    btAlignedObjectArray<btPersistentManifold*> _ordered;
};

// Who may share a broadphase pair: a net only with its linked ball; two rigid bodies when the
// layers and masks agree, not both triggers, and not two bodies that never move unless one
// is a trigger.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

class SoftRigidWorld : public btSoftRigidDynamicsWorld {
public:
    SoftRigidWorld(FilteringDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                   btConstraintSolver* solver, btCollisionConfiguration* configuration);

    // One step of `seconds`; with `rigidOnly` the soft bodies stand still and meet nothing;
    // with `dynamicPairsOnly` pairs of which neither body is dynamic are not looked at.
    void StepOnce(btScalar seconds, bool rigidOnly, bool dynamicPairsOnly = false);

protected:
    // Both leave out kinematic bodies that stand still, whose work would change nothing: a
    // street holds many far from the ball.
    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void internalSingleStepSimulation(btScalar timeStep) override;

private:
    FilteringDispatcher* _dispatcher;
    bool _rigidOnly = false;
};

}  // namespace engine::physics_detail
