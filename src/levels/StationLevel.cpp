/*
 * Gives the same station for index 0 and up, and null for a negative index.
 */
#include "levels/StationLevel.h"

#include <limits>

#include "gameplay/RingPoint.h"

RingPoint* StationLevel::GetRingByIndex(int index) const { return index >= 0 ? _station.Get() : nullptr; }

int StationLevel::ScoreToComplete() const { return std::numeric_limits<int>::max(); }
