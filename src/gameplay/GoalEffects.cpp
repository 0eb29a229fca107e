/*
 * Turns a goal effect request into one info log line, with both enums written as numbers: Perfect
 * prints 2.
 */
#include "gameplay/GoalEffects.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneObject.h"

void LoggedGoalEffects::PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) {
    spdlog::info("[RingPoint] goal effect {} for ball {} at {}", static_cast<int>(type), static_cast<int>(ballType),
                 station.Name());
}
