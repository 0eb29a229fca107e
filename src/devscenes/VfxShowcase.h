#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "gameplay/RingPointRules.h"
#include "gameplay/vfx/VFXMatch.h"

namespace engine {
class Localisation;
class RigidBody;
class Scene;
}
class RingPoint;
class VFXController;

// The "effects" dev scene's director: it plays a small match at one station, round and round, so
// that every effect shows from the camera stand. Three clean swishes (the clear-shot word counts
// up, the ball catches fire, the third one breaks the board), then a goal off the board, a lucky
// one and a plain one, then a short throw whose miss copy bounces away down the street.
class VfxShowcase final : public engine::Component, public VFXMatch, public RingPointMatch {
public:
    static constexpr float ActSeconds = 3.2f;  // game time per throw or goal

    void SetLocalisation(const engine::Localisation* localisation) { _localisation = localisation; }

    // VFXMatch and RingPointMatch: the showcase is the match.
    int PerfectX() const override { return _perfectX; }
    int GoalPoints(const Goal& goal) const override;
    engine::SceneObject* BallInPlay() const override;
    bool IsShooting() const override { return true; }
    glm::vec4 LevelColor() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void NextAct();
    void Throw(glm::vec3 velocity);
    void BallToStand();
    void OnGoal(const Goal& goal);
    void OnFail();

    const engine::Localisation* _localisation = nullptr;
    engine::Ref<RingPoint> _station;
    engine::Ref<VFXController> _effects;
    engine::Ref<engine::SceneObject> _ball;
    engine::Ref<engine::RigidBody> _ballBody;
    std::vector<engine::Subscription> _subscriptions;
    int _perfectX = 0;
    int _act = 0;
    double _nextActAt = 0.1;
};

// Fills a fresh scene with the showcase street (a SceneBuilder for the dev scene registry).
void BuildVfxScene(engine::Scene& scene, const engine::Localisation* localisation);
