/*
 * Ties a pooled street segment to its two ring points and their rolled parameters. Configure reads
 * the child names, and FindStations turns them into ring points, in Awake or in SetMutatorParams,
 * whichever runs first. SetMutatorParams keeps a plain pointer to the link for Deactivate, so the
 * link must still exist when the segment is deactivated.
 */
#include "levels/LevelSegment.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"
#include "levels/RingMutatorsLink.h"

namespace {

// Null both when no child has the name and when the child carries no RingPoint.
RingPoint* FindStation(engine::SceneObject& root, const std::string& name) {
    engine::SceneObject* station = root.FindInDescendants(name);
    return station ? station->GetComponent<RingPoint>() : nullptr;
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

void LevelSegment::Awake() {
    FindStations();
    // The segment stays usable after this error: the code above skips a missing ring.
    if (!_firstRingPoint || !_secondRingPoint) {
        spdlog::error("[LevelSegment] {} lacks its stations \"{}\" and \"{}\"", Object().Name(), _firstName, _secondName);
    }
}
