#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "gameplay/GoalEffects.h"

namespace engine {
class SceneObject;
}

// The match's effects as the match controller and the ball ask for them: the kick at launch,
// the flaming ball of a perfect series, the falling copy after a miss, and the guard that keeps
// that copy still while the aiming helper steps the world by hand. `ball` is the ball in play's
// object (its pose, rigid body and look). The effects controller implements it; until it is in
// the scene, LoggedMatchEffects stands in.
class MatchEffects : public GoalEffects {
public:
    virtual void PlayKickVFX(const glm::vec3& point, const glm::quat& rotation) = 0;
    virtual void CheckEnrageVFX(int perfectSeriesLength) = 0;
    virtual void MoveEnrageVFX(engine::SceneObject& ball) = 0;
    virtual void PlayFailVFX(engine::SceneObject& ball) = 0;
    virtual void SaveVfxBallPosition() = 0;
    virtual void LoadVfxBallPosition() = 0;
};

// Writes one log line per effect it is asked for.
class LoggedMatchEffects final : public MatchEffects {
public:
    void PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) override;
    void PlayKickVFX(const glm::vec3& point, const glm::quat& rotation) override;
    void CheckEnrageVFX(int perfectSeriesLength) override;
    void MoveEnrageVFX(engine::SceneObject& ball) override;
    void PlayFailVFX(engine::SceneObject& ball) override;
    void SaveVfxBallPosition() override {}
    void LoadVfxBallPosition() override {}

private:
    LoggedGoalEffects _goals;
};
