/*
 * Turns contact manifolds and sweep hits into enter events by comparing this step's collider pairs
 * with the set left by the previous step. Both sources go through Observe, which files a finding
 * under an order-independent pair key; FinishStep sorts the findings, walks them one pair at a
 * time and replaces the touching set. A step runs BeginStep, then the manifolds, then the sweeps,
 * then FinishStep. Findings hold raw pointers to body records and manifolds, so both must stay in
 * place until FinishStep has returned.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/detail/Convert.h"

#include <algorithm>

#include "engine/physics/detail/StableSortSmall.h"

namespace engine::physics_detail {
namespace {

ColliderRef RefOf(const BodyRecord& record, int part) {
    ColliderRef ref;
    ref.body = record.handle;
    ref.part = part;
    ref.userValue = record.userValue;
    ref.tag = record.tag;
    if (part >= 0) {
        const PartInfo& info = record.parts[static_cast<std::size_t>(part)];
        if (!info.tag.empty()) ref.tag = info.tag;
        ref.partUserValue = info.userValue;
    }
    return ref;
}

}  // namespace

// The same two colliders must give the same key whichever way round they arrive, so the lower body
// index goes first and the body 0 flag flips with it. Body 7 as x and body 3 as y, with x as body
// 0, gives a = 3 and aIsBody0 = false.
void ContactTracker::Observe(const BodyRecord& x, int partX, const BodyRecord& y, int partY,
                             Observation o, bool xIsBody0) {
    if (x.handle.index < y.handle.index) {
        o.key = PairKey{x.handle.index, partX, y.handle.index, partY};
        o.recordA = &x;
        o.recordB = &y;
        o.aIsBody0 = xIsBody0;
    } else {
        o.key = PairKey{y.handle.index, partY, x.handle.index, partX};
        o.recordA = &y;
        o.recordB = &x;
        o.aIsBody0 = !xIsBody0;
    }
    _observations.push_back(o);
}

void ContactTracker::ObserveManifolds(btDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        if (object0->getInternalType() != btCollisionObject::CO_RIGID_BODY ||
            object1->getInternalType() != btCollisionObject::CO_RIGID_BODY) {
            continue;
        }
        const BodyRecord* record0 = RecordOf(object0);
        const BodyRecord* record1 = RecordOf(object1);
        if (!record0 || !record1) continue;
        // Each point is filed separately because one manifold can touch several parts of a
        // compound. A point 0.015 m away is still recorded, only not as strict: it cannot start a
        // touch but it can keep one alive.
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Observation o;
            o.manifold = manifold;
            o.strict = point.getDistance() <= kTouchDistance;
            Observe(*record0, record0->PartFromIndex(point.m_index0), *record1,
                    record1->PartFromIndex(point.m_index1), o, true);
        }
    }
}

void ContactTracker::ObserveSweep(const BodyRecord& sphere, const BodyRecord& trigger,
                                  int triggerPart, const btVector3& point,
                                  const btVector3& normal) {
    Observation o;
    o.strict = true;
    o.sweepPoint = point;
    o.sweepNormal = normal;
    Observe(trigger, triggerPart, sphere, -1, o, true);
}

bool ContactTracker::TouchingThisStep(const BodyRecord& x, int partX, const BodyRecord& y, int partY) const {
    const PairKey key = x.handle.index < y.handle.index ? PairKey{x.handle.index, partX, y.handle.index, partY}
                                                        : PairKey{y.handle.index, partY, x.handle.index, partX};
    for (const Observation& o : _observations)
        if (o.strict && o.key == key) return true;
    return false;
}

bool ContactTracker::WasTouching(const PairKey& key) const {
    return std::binary_search(_touching.begin(), _touching.end(), key);
}

void ContactTracker::FinishStep(StepKind step, std::vector<ContactEvent>& events) {
    // Stable: for one pair, manifold points (observed first) give the event its points.
    StableSortSmall(_observations.begin(), _observations.end());
    _next.clear();
    const std::size_t count = _observations.size();
    for (std::size_t i = 0; i < count;) {
        const PairKey& key = _observations[i].key;
        const Observation* first = nullptr;
        std::size_t j = i;
        for (; j < count && _observations[j].key == key; ++j) {
            if (_observations[j].strict && !first) first = &_observations[j];
        }
        const bool was = WasTouching(key);
        // A pair with only loose points stays in the set if it was there before, and is dropped
        // otherwise. An event needs a strict finding and no earlier touch, so going from 0.0005 to
        // 0.01 m and back raises none.
        if (first || was) _next.push_back(key);
        if (first && !was) events.push_back(MakeEvent(*first, step));
        i = j;
    }
    // Keys were appended in sorted order, which the binary search in WasTouching depends on;
    // swapping also keeps both buffers' storage for the next step.
    _touching.swap(_next);
}

ContactEvent ContactTracker::MakeEvent(const Observation& o, StepKind step) const {
    ContactEvent event;
    event.step = step;
    const bool trigger = o.recordA->isTrigger || o.recordB->isTrigger;
    event.kind = trigger ? ContactKind::TriggerEntered : ContactKind::CollisionEntered;
    // A trigger is the event's self; between two triggers, or two solid bodies, it is the one with
    // the lower index.
    const bool selfIsA = !trigger || o.recordA->isTrigger;
    event.self = selfIsA ? RefOf(*o.recordA, o.key.partA) : RefOf(*o.recordB, o.key.partB);
    event.other = selfIsA ? RefOf(*o.recordB, o.key.partB) : RefOf(*o.recordA, o.key.partA);

    if (!o.manifold) {
        // Swept: the trigger's outward normal points at the sphere; ours points at the trigger.
        event.points.push_back(ContactEventPoint{ToGlm(o.sweepPoint), -ToGlm(o.sweepNormal), 0.0f});
        return event;
    }
    // Bullet's normal on body 1 points toward body 0.
    const bool selfIsBody0 = selfIsA == o.aIsBody0;
    const BodyRecord& record0 = o.aIsBody0 ? *o.recordA : *o.recordB;
    const BodyRecord& record1 = o.aIsBody0 ? *o.recordB : *o.recordA;
    const int part0 = o.aIsBody0 ? o.key.partA : o.key.partB;
    const int part1 = o.aIsBody0 ? o.key.partB : o.key.partA;
    for (int i = 0; i < o.manifold->getNumContacts(); ++i) {
        const btManifoldPoint& point = o.manifold->getContactPoint(i);
        // The manifold may also hold loose points and points of other part pairs, so both filters
        // run again to leave this pair's touching points.
        if (point.getDistance() > kTouchDistance) continue;
        if (record0.PartFromIndex(point.m_index0) != part0 ||
            record1.PartFromIndex(point.m_index1) != part1) {
            continue;
        }
        const btVector3 normal = selfIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        event.points.push_back(ContactEventPoint{ToGlm(middle), ToGlm(normal), point.getDistance()});
    }
    return event;
}

void ContactTracker::ForgetBody(std::uint32_t index) {
    // Erasing keeps the remaining keys in order, so the set needs no new sort.
    std::erase_if(_touching, [index](const PairKey& key) { return key.a == index || key.b == index; });
}

}  // namespace engine::physics_detail
