#pragma once

// Turns what Bullet knows after a step (persistent manifolds) and what the thin-trigger sweep
// found into entries: pairs of colliders that touch now and did not after the previous step.
//
// A pair touches when a contact point lies within kTouchDistance, or the sweep crossed it; it
// keeps touching while Bullet keeps any contact point for it (up to its breaking distance of
// 2 cm), so a resting or rattling ball does not enter again and again.

#include <compare>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/detail/Records.h"

namespace engine::physics_detail {

inline constexpr btScalar kTouchDistance = 0.001f;  // m

// A collider pair, lower body index first.
struct PairKey {
    std::uint32_t a = 0;
    std::int32_t partA = -1;
    std::uint32_t b = 0;
    std::int32_t partB = -1;
    auto operator<=>(const PairKey&) const = default;
};

class ContactTracker {
public:
    void BeginStep() { _observations.clear(); }

    // Every manifold between two of our rigid bodies.
    void ObserveManifolds(btDispatcher& dispatcher);
    // The sweep found `sphere` crossing `trigger` (part, or -1) at `point`; `normal` is the
    // trigger's surface normal there.
    void ObserveSweep(const BodyRecord& sphere, const BodyRecord& trigger, int triggerPart,
                      const btVector3& point, const btVector3& normal);

    // Whether this step already has a touching observation of the pair: a sweep hit on it then
    // changes nothing (the pair touches either way, and its entry takes the earlier points).
    bool TouchingThisStep(const BodyRecord& x, int partX, const BodyRecord& y, int partY) const;

    // Decides this step's touching pairs and appends an event per new one, in pair order.
    void FinishStep(StepKind step, std::vector<ContactEvent>& events);

    // The body left the world: its entries end.
    void ForgetBody(std::uint32_t index);

    const std::vector<PairKey>& Touching() const { return _touching; }
    void SetTouching(std::vector<PairKey> touching) { _touching = std::move(touching); }

private:
    struct Observation {
        PairKey key;
        const BodyRecord* recordA = nullptr;
        const BodyRecord* recordB = nullptr;
        bool strict = false;                            // within touch distance or swept
        const btPersistentManifold* manifold = nullptr; // null: a sweep hit
        bool aIsBody0 = true;
        btVector3 sweepPoint{0, 0, 0};
        btVector3 sweepNormal{0, 0, 0};  // the trigger's surface normal at the hit
        bool operator<(const Observation& other) const { return key < other.key; }
    };

    void Observe(const BodyRecord& x, int partX, const BodyRecord& y, int partY, Observation o,
                 bool xIsBody0);
    bool WasTouching(const PairKey& key) const;
    ContactEvent MakeEvent(const Observation& o, StepKind step) const;

    std::vector<Observation> _observations;
    std::vector<PairKey> _touching;  // sorted
    std::vector<PairKey> _next;
};

}  // namespace engine::physics_detail
