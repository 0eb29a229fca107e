#include "engine/physics/detail/BulletWorld.h"

#include "engine/physics/detail/Net.h"
#include "engine/physics/detail/Records.h"

namespace engine::physics_detail {
namespace {

bool IsSoft(const btCollisionObject* object) {
    return object->getInternalType() == btCollisionObject::CO_SOFT_BODY;
}

bool NetMeets(const btCollisionObject* net, const btCollisionObject* other) {
    const NetRecord* record = NetOf(net);
    return !IsSoft(other) && (record->sphere == other || record->capsule == other);
}

bool Rides(const BodyRecord& rider, const BodyRecord& carrier) {
    return rider.ridesOn != 0 && rider.ridesOn == carrier.userValue;
}

void FilteringNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto& filtering = static_cast<const FilteringDispatcher&>(dispatcher);
    if (IsSoft(object0) || IsSoft(object1)) {
        if (filtering.rigidOnly) return;
        const bool meets = IsSoft(object0) ? NetMeets(object0, object1) : NetMeets(object1, object0);
        if (!meets) return;
    }
    // Neither side moves by the simulation: the pair pushes nothing, and its only news would be
    // a trigger meeting a fixed or carried part (a pole standing in a floor trigger).
    if (filtering.dynamicPairsOnly && object0->isStaticOrKinematicObject() && object1->isStaticOrKinematicObject())
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(FilteringNearCallback);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (IsSoft(object0)) return NetMeets(object0, object1);
    if (IsSoft(object1)) return NetMeets(object1, object0);

    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
        return false;
    }
    const BodyRecord* record0 = RecordOf(object0);
    const BodyRecord* record1 = RecordOf(object1);
    if (!record0 || !record1) return false;
    if (record0->isTrigger && record1->isTrigger) return false;
    if (Rides(*record0, *record1) || Rides(*record1, *record0)) return false;
    if (!record0->IsDynamic() && !record1->IsDynamic()) {
        // Two fixed solids never meet; a moving trigger still sees what stands still.
        const bool trigger = record0->isTrigger || record1->isTrigger;
        const bool moving = record0->type == BodyType::Kinematic || record1->type == BodyType::Kinematic;
        if (!(trigger && moving)) return false;
    }
    return true;
}

SoftRigidWorld::SoftRigidWorld(FilteringDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                               btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btSoftRigidDynamicsWorld(dispatcher, broadphase, solver, configuration), _dispatcher(dispatcher) {}

void SoftRigidWorld::StepOnce(btScalar seconds, bool rigidOnly, bool dynamicPairsOnly) {
    _rigidOnly = rigidOnly;
    _dispatcher->rigidOnly = rigidOnly;
    _dispatcher->dynamicPairsOnly = dynamicPairsOnly;
    // No substeps: the step is exactly `seconds` and no pose is interpolated.
    stepSimulation(seconds, 0);
    _rigidOnly = false;
    _dispatcher->rigidOnly = false;
    _dispatcher->dynamicPairsOnly = false;
}

void SoftRigidWorld::predictUnconstraintMotion(btScalar timeStep) {
    if (_rigidOnly) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    } else {
        btSoftRigidDynamicsWorld::predictUnconstraintMotion(timeStep);
    }
}

void SoftRigidWorld::internalSingleStepSimulation(btScalar timeStep) {
    if (_rigidOnly) {
        btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    } else {
        btSoftRigidDynamicsWorld::internalSingleStepSimulation(timeStep);
    }
}

}  // namespace engine::physics_detail
