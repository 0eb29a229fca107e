#include "engine/physics/detail/BulletWorld.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/detail/Net.h"
#include "engine/physics/detail/Records.h"

namespace engine::physics_detail {
namespace {

// Bit for bit: a value that merely compares equal (0 and -0) may still steer later rounding.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

BodyRecord* KinematicRecord(btCollisionObject* object) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (!body || !body->isKinematicObject()) return nullptr;
    return static_cast<BodyRecord*>(body->getUserPointer());
}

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

btPersistentManifold* FilteringDispatcher::getNewManifold(const btCollisionObject* body0,
                                                          const btCollisionObject* body1) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(body0, body1);
    _serials[manifold] = _nextSerial++;
    return manifold;
}

void FilteringDispatcher::releaseManifold(btPersistentManifold* manifold) {
    _serials.erase(manifold);
    btCollisionDispatcher::releaseManifold(manifold);
}

std::uint64_t FilteringDispatcher::SerialOf(const btPersistentManifold* manifold) const {
    const auto found = _serials.find(manifold);
    return found == _serials.end() ? 0 : found->second;
}

void OrderedSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    if (count == 0) {
        btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
        return;
    }
    _ordered.resize(count);
    for (int i = 0; i < count; ++i) _ordered[i] = manifolds[i];
    const auto uid = [](const btCollisionObject* object) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        return proxy ? proxy->m_uniqueId : -1;
    };
    std::sort(&_ordered[0], &_ordered[0] + count, [&](const btPersistentManifold* a, const btPersistentManifold* b) {
        const int a0 = uid(a->getBody0()), b0 = uid(b->getBody0());
        if (a0 != b0) return a0 < b0;
        const int a1 = uid(a->getBody1()), b1 = uid(b->getBody1());
        if (a1 != b1) return a1 < b1;
        return _dispatcher->SerialOf(a) > _dispatcher->SerialOf(b);  // newest first, much as Bullet tends to
    });
    btSequentialImpulseConstraintSolver::convertContacts(&_ordered[0], count, info);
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

// A kinematic body gets its velocity from how far it moved since the last step. One that has
// not moved would get the velocity it already has (the rounding of a still rotation included,
// which depends on the step), so it is skipped when its pose, velocities and the step are
// exactly those of its last save from standing still.
void SoftRigidWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->getActivationState() == ISLAND_SLEEPING) continue;
        BodyRecord* record = KinematicRecord(object);
        if (!record) {
            if (btRigidBody* body = btRigidBody::upcast(object); body && body->isKinematicObject())
                body->saveKinematicState(timeStep);
            continue;
        }
        btRigidBody& body = *record->body;
        KinematicCache& cache = record->kinematic;
        const btTransform& at = body.getWorldTransform();
        const bool still = SameBits(at, body.getInterpolationWorldTransform());
        if (still && cache.stillSave && cache.step == timeStep && SameBits(cache.savedAt, at) &&
            SameBits(cache.linear, body.getLinearVelocity()) && SameBits(cache.angular, body.getAngularVelocity()) &&
            SameBits(cache.linear, body.getInterpolationLinearVelocity()) &&
            SameBits(cache.angular, body.getInterpolationAngularVelocity())) {
            continue;
        }
        body.saveKinematicState(timeStep);
        cache.stillSave = still;
        cache.step = timeStep;
        cache.savedAt = at;
        cache.linear = body.getLinearVelocity();
        cache.angular = body.getAngularVelocity();
    }
}

// A kinematic body's bounds follow from its pose and shape alone; every other way its pose
// changes (SetPose, Restore, going back into the world) updates them there.
void SoftRigidWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        if (BodyRecord* record = KinematicRecord(object)) {
            KinematicCache& cache = record->kinematic;
            if (cache.bounded && SameBits(cache.boundedAt, object->getWorldTransform())) continue;
            cache.bounded = true;
            cache.boundedAt = object->getWorldTransform();
        }
        updateSingleAabb(object);
    }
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
