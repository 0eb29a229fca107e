#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/SceneSingleton.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "gameplay/MatchEffects.h"

namespace engine {
class Localisation;
class SceneObject;
}
class BallEnrageVFX;
class BallVFX;
class VFXMatch;

// Plays the match's effects on request, all taken from the scene's object pool: the kick at
// launch, the goal effects with their floating points and clear-shot word, the flaming ball of a
// perfect series, the falling copy of the ball after a miss and a destructible's break-up. One
// per game scene, reached as Instance().
//
// Template fields (resource paths of effect templates; each optional, a missing one plays
// nothing): "ballKickVFX", "perfectVFXs" (by series length), "clearShotVFX", "boncingShotVFX",
// "luckerShotVFX", "okShotVFX", "ballEnrageVFXs" (by series length), "ringDestroyVFX",
// "ballVFXPrefab"; "kikcVFXshift" (m the kick sits behind the launch point, default 0.3).
class VFXController final : public engine::SceneSingleton<VFXController>, public MatchEffects {
public:
    engine::TemplatePtr _ballKickVFX;
    std::vector<engine::TemplatePtr> _perfectVFXs;
    engine::TemplatePtr _clearShotVFX;
    engine::TemplatePtr _boncingShotVFX;
    engine::TemplatePtr _luckerShotVFX;
    engine::TemplatePtr _okShotVFX;
    std::vector<engine::TemplatePtr> _ballEnrageVFXs;
    engine::TemplatePtr _ringDestroyVFX;
    engine::TemplatePtr _ballVFXPrefab;
    float _kikcVFXshift = 0.3f;

    // The match it reads the perfect series, the goal points and the ball in play from, and the
    // term keys' translations. Without a match a goal shows 0 points and no flame is lit.
    void SetMatch(const VFXMatch* match) { _match = match; }
    void SetLocalisation(const engine::Localisation* localisation) { _localisation = localisation; }

    void PlayKickVFX(const glm::vec3& point, const glm::quat& rotation) override;
    // The goal effect of `type` at the station's ring effect (its RingVFX; else its hoop).
    void PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) override;
    void CheckEnrageVFX(int perfectSeriesLength) override;
    void MoveEnrageVFX(engine::SceneObject& ball) override;
    void PlayFailVFX(engine::SceneObject& ball) override;
    void SaveVfxBallPosition() override;
    void LoadVfxBallPosition() override;
    // A destructible's break-up at `point`, turned to face the main camera across the street.
    // Nothing without a template.
    void PlayDestructibleDestroyVFX(GoalType type, profile::BallType ballType, const engine::TemplatePtr& effect,
                                    engine::SceneObject* point);

    // The flame in use and the falling copy in use, or null.
    BallEnrageVFX* CurrentEnrageVFX() const { return _ballEnrageVFX.Get(); }
    BallVFX* CurrentVfxBall() const { return _vfxBall.Get(); }

    void Configure(const engine::JsonReader& fields) override;

private:
    int Points(GoalType type, profile::BallType ballType) const;
    // A component of type T on a fresh instance of `prefab` from the pool; null (logged) when
    // there is no pool or the template lacks the component.
    template <class T>
    T* Take(const engine::TemplatePtr& prefab);
    void PlayRingShot(const engine::TemplatePtr& prefab, const engine::SceneObject& at, int points);

    const VFXMatch* _match = nullptr;
    const engine::Localisation* _localisation = nullptr;
    engine::Ref<BallEnrageVFX> _ballEnrageVFX;
    engine::Ref<BallVFX> _vfxBall;

    // The falling copy's motion, kept while the world is stepped by hand.
    bool _vfxBallSaved = false;
    glm::quat _vfxBallRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _vfxBallPosition{0.0f};
    glm::vec3 _vfxBallVelocity{0.0f};
    glm::vec3 _vfxBallAngularVelocity{0.0f};
};
