#include "levels/LevelSegment.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/RingPoint.h"
#include "levels/RingMutatorsLink.h"

namespace {

// Null both when no child has the name and when the child carries no RingPoint.
RingPoint* FindStation(engine::SceneObject& root, const std::string& name) {
    engine::SceneObject* station = root.FindInDescendants(name);
    return station ? station->GetComponent<RingPoint>() : nullptr;
}

// The houses below `at`, leaving out the stations' own.
void CollectStreetHouses(engine::SceneObject& at, std::vector<HouseColorize*>& out) {
    if (at.GetComponent<RingPoint>()) return;
    for (HouseColorize* house : at.GetComponents<HouseColorize>()) out.push_back(house);
    for (std::size_t i = 0; i < at.ChildCount(); ++i) CollectStreetHouses(at.Child(i), out);
}

} // namespace

void LevelSegment::SetRingPoints(RingPoint* first, RingPoint* second) {
    _firstRingPoint = first;
    _secondRingPoint = second;
}

void LevelSegment::SetMutatorParams(const RingPointMutatorParams& first, const RingPointMutatorParams& second,
                                    RingMutatorsLink& mutators) {
    FindStations();
    _ring01params = first;
    _ring02params = second;
    _mutators = &mutators;
    if (RingPoint* ring = FirstRingPoint()) mutators.SetParams(first, *ring);
    if (RingPoint* ring = SecondRingPoint()) mutators.SetParams(second, *ring);
}

void LevelSegment::Deactivate() {
    // A segment that was never given parameters has no link to tell.
    if (!_mutators) return;
    if (RingPoint* ring = FirstRingPoint()) _mutators->OnReturnToPool(*ring);
    if (RingPoint* ring = SecondRingPoint()) _mutators->OnReturnToPool(*ring);
}

void LevelSegment::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    fields.Optional("firstRingPoint", _firstName);
    fields.Optional("secondRingPoint", _secondName);
}

void LevelSegment::FindStations() {
    // Only empty references are looked up, so points given through SetRingPoints are kept.
    if (!_firstRingPoint) _firstRingPoint = FindStation(Object(), _firstName);
    if (!_secondRingPoint) _secondRingPoint = FindStation(Object(), _secondName);
}

void LevelSegment::HandHousesToStations() {
    std::vector<HouseColorize*> houses;
    CollectStreetHouses(Object(), houses);
    if (houses.empty()) return;
    RingPoint* stations[] = {_firstRingPoint.Get(), _secondRingPoint.Get()};
    std::vector<HouseColorize*> beside[2];
    for (HouseColorize* house : houses) {
        // A station looks down the street along its -z: a house it is ahead of has local z up to
        // about the hoop's; the nearest such station is the one it stands beside.
        int chosen = -1;
        float nearest = 0.0f;
        for (int i = 0; i < 2; ++i) {
            if (!stations[i]) continue;
            const float z = stations[i]->GetTransform().InverseTransformPoint(house->GetTransform().Position()).z;
            if (z <= 0.5f && (chosen < 0 || z > nearest)) {
                chosen = i;
                nearest = z;
            }
        }
        if (chosen >= 0) beside[chosen].push_back(house);
    }
    for (int i = 0; i < 2; ++i)
        if (stations[i]) stations[i]->UseStreetHouses(beside[i]);
}

void LevelSegment::Awake() {
    FindStations();
    if (!_firstRingPoint || !_secondRingPoint) {
        spdlog::error("[LevelSegment] {} lacks its stations \"{}\" and \"{}\"", Object().Name(), _firstName, _secondName);
        return;
    }
    HandHousesToStations();
}
