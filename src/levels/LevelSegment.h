#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"

class RingPoint;

// A piece of street with two stations. Template fields: "firstRingPoint" and "secondRingPoint",
// the names of the children (anywhere below the segment) that carry the two RingPoints.
class LevelSegment : public PoolGameObject {
public:
    RingPoint* FirstRingPoint() const { return _firstRingPoint.Get(); }
    RingPoint* SecondRingPoint() const { return _secondRingPoint.Get(); }
    // For segments put together in code.
    void SetRingPoints(RingPoint* first, RingPoint* second);

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;

private:
    std::string _firstName = "RingPoint01";
    std::string _secondName = "RingPoint02";
    engine::Ref<RingPoint> _firstRingPoint;
    engine::Ref<RingPoint> _secondRingPoint;
};
