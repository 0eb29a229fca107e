#pragma once

#include "gameplay/Goal.h"

namespace engine {
class SceneObject;
}

// Plays the feedback of a goal at a station. The match effects controller implements it; until
// it is in the scene, LoggedGoalEffects stands in.
class GoalEffects {
public:
    virtual ~GoalEffects() = default;
    virtual void PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) = 0;
};

// Writes one log line per goal effect it is asked for.
class LoggedGoalEffects final : public GoalEffects {
public:
    void PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) override;
};
