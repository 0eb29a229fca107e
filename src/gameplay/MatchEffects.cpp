/*
 * Logs match effects instead of drawing them: goals pass through the held goal logger, so their
 * line has one source, and the kick's rotation is dropped.
 */
#include "gameplay/MatchEffects.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneObject.h"

void LoggedMatchEffects::PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) {
    _goals.PlayGoalVFX(type, ballType, station);
}

void LoggedMatchEffects::PlayKickVFX(const glm::vec3& point, const glm::quat&) {
    spdlog::info("[VFX] kick at ({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z);
}

void LoggedMatchEffects::CheckEnrageVFX(int perfectSeriesLength) {
    // A length of 0 means no series, so nothing is logged.
    if (perfectSeriesLength > 0) spdlog::info("[VFX] flaming ball for a perfect series of {}", perfectSeriesLength);
}

void LoggedMatchEffects::MoveEnrageVFX(engine::SceneObject&) {}

void LoggedMatchEffects::PlayFailVFX(engine::SceneObject& ball) {
    spdlog::info("[VFX] miss copy of {}", ball.Name());
}
