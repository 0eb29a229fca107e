#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"
#include "levels/RingPointMutatorParams.h"

class RingMutatorsLink;
class RingPoint;

// A piece of street with two stations. Template fields: "firstRingPoint" and "secondRingPoint",
// the names of the children (anywhere below the segment) that carry the two RingPoints.
//
// A segment that brings houses of its own (HouseColorize outside its stations) gives each house
// to the station it stands beside (the nearest one it is ahead of, along the street), and those
// become the houses a goal there colours, in place of the stations' own.
class LevelSegment : public PoolGameObject {
public:
    RingPoint* FirstRingPoint() const { return _firstRingPoint.Get(); }
    RingPoint* SecondRingPoint() const { return _secondRingPoint.Get(); }
    // For segments put together in code.
    void SetRingPoints(RingPoint* first, RingPoint* second);

    // Gives both rings their rolled parameters through `mutators`, which also hears when the
    // segment goes back to the pool.
    void SetMutatorParams(const RingPointMutatorParams& first, const RingPointMutatorParams& second,
                          RingMutatorsLink& mutators);
    const RingPointMutatorParams& FirstRingParams() const { return _ring01params; }
    const RingPointMutatorParams& SecondRingParams() const { return _ring02params; }

    void Deactivate() override;
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;

private:
    void FindStations();
    void HandHousesToStations();

    std::string _firstName = "RingPoint01";
    std::string _secondName = "RingPoint02";
    engine::Ref<RingPoint> _firstRingPoint;
    engine::Ref<RingPoint> _secondRingPoint;
    RingPointMutatorParams _ring01params;
    RingPointMutatorParams _ring02params;
    RingMutatorsLink* _mutators = nullptr;
};
