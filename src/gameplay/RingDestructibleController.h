#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Curve.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

class RingDestructible;
class RingDestructibleMark;
class RingPoint;
struct RingDestructiblesPresset;

// The destructible targets of one ring point: one target from the object pool on each of its
// marks (the RingDestructibleMarks below its object, in tree order), all of one kind chosen by
// the ring's random value. The ring point's mutator drives it: SedRandomValue and PositionSetup
// when the ring carries targets, Disable when it no longer does (or its segment goes back to the
// pool), ResetState at each reset of the ring point, Activate when the ring point becomes current.
//
// Template field "presset": resource path of the RingDestructiblesPresset with the kinds.
class RingDestructibleController final : public engine::Component {
public:
    // A hand-stepped ball passed close by one of the armed targets (see RingDestructible).
    engine::Event<const engine::Curve&, float> OnPreComputeSlowMotion;

    void SedRandomValue(int value) { _randomValue = value; }
    // Every empty mark gets a target of kind (random value mod kinds) from the pool; every target
    // goes back to its mark for `ringPoint` with a full reset. A mark that holds a target keeps it.
    void PositionSetup(RingPoint& ringPoint);
    // Every target back to the pool; the marks empty.
    void Disable();
    void ResetState(bool fullReset);
    void Activate();
    bool IsActive() const { return _isActive; }

    int RandomValue() const { return _randomValue; }
    // One entry per mark: its target, or null.
    std::vector<RingDestructible*> Destructibles() const;
    std::size_t MarkCount() const { return _destructibleMarks.size(); }
    // The kinds; null when the preset could not be loaded.
    const RingDestructiblesPresset* Presset() const { return _presset.get(); }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindMarks();

    std::string _pressetPath;
    std::shared_ptr<const RingDestructiblesPresset> _presset;
    bool _marksFound = false;
    std::vector<engine::Ref<RingDestructibleMark>> _destructibleMarks;
    struct Slot {
        engine::Ref<RingDestructible> destructible;
        engine::Subscription slowMotion;   // its pre-compute pass-bys, relayed
    };
    std::vector<Slot> _destructibles;
    bool _isActive = false;
    int _randomValue = 0;
    engine::Ref<RingPoint> _ringPoint;
};
