#include "levels/LevelSegment.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"

namespace {

RingPoint* FindStation(engine::SceneObject& root, const std::string& name) {
    engine::SceneObject* station = root.FindInDescendants(name);
    return station ? station->GetComponent<RingPoint>() : nullptr;
}

} // namespace

void LevelSegment::SetRingPoints(RingPoint* first, RingPoint* second) {
    _firstRingPoint = first;
    _secondRingPoint = second;
}

void LevelSegment::Configure(const engine::JsonReader& fields) {
    PoolGameObject::Configure(fields);
    fields.Optional("firstRingPoint", _firstName);
    fields.Optional("secondRingPoint", _secondName);
}

void LevelSegment::Awake() {
    if (!_firstRingPoint) _firstRingPoint = FindStation(Object(), _firstName);
    if (!_secondRingPoint) _secondRingPoint = FindStation(Object(), _secondName);
    if (!_firstRingPoint || !_secondRingPoint) {
        spdlog::error("[LevelSegment] {} lacks its stations \"{}\" and \"{}\"", Object().Name(), _firstName, _secondName);
    }
}
