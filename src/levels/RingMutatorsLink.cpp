#include "levels/RingMutatorsLink.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutatorParams.h"

void LoggedRingMutators::SetParams(const RingPointMutatorParams& p, RingPoint& ringPoint) {
    // The casts print the enum values as plain numbers.
    spdlog::debug("[RingMutators] {}: move {}, hiding {}, walls {}, bonus {}, value {}, tutorial {}",
                  ringPoint.Object().Name(), static_cast<int>(p.moveType), p.isHiding, p.activeWalls,
                  static_cast<int>(p.bonus), p.randomValue, p.isTutorial);
}

void LoggedRingMutators::OnReturnToPool(RingPoint& ringPoint) {
    spdlog::debug("[RingMutators] {} back to the pool", ringPoint.Object().Name());
}

LoggedRingMutators& LoggedRingMutators::Shared() {
    static LoggedRingMutators logged;  // stateless
    return logged;
}
