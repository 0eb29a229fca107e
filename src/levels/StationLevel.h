#pragma once

#include "engine/core/Ref.h"
#include "gameplay/RingPoint.h"
#include "levels/Level.h"

// A level of one station that never ends: every ring index is that station, it is one station
// long, and no score completes it, so it plays on goal after goal (the hoop dev scene).
class StationLevel : public Level {
public:
    void SetStation(RingPoint* station) { _station = station; }

    int Length() const override { return 1; }
    RingPoint* GetRingByIndex(int index) const override;
    int ScoreToComplete() const override;

private:
    engine::Ref<RingPoint> _station;
};
