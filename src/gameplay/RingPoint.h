#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Curve.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "gameplay/Goal.h"
#include "gameplay/GoalEffects.h"
#include "gameplay/RingPointRules.h"
#include "gameplay/ShotChannel.h"
#include "gameplay/TutorialLines.h"

class BallCollisionEnterTrigger;
class CinematicEffect;
class HouseColorize;
class Ring;
class RingBoard;
class RingDestructible;  // a target beside the hoop; comes with the destructibles
class RingPointMutator;

namespace engine {
class Cloth;
class Collider;
class SceneObject;
}

// How a destructible breaks when the ball in play hits it: its break-up effect template and
// the object it plays at. The destructible hands it over with the hit.
struct DestructibleBreakUp {
    engine::TemplatePtr destroyVFX;
    engine::SceneObject* point = nullptr;
};

// One station of a street: hoop, board, net, ball and camera stands, fail volumes and the houses
// a goal colours. It watches one shot at a time: the ball in play on the real channel scores and
// misses, the aiming helper's hand-stepped ball on the pre-compute channel only predicts.
//
// Children it finds when it wakes: "Board" (RingBoard, with the hoop "Ring" under it and the
// hoop's income and goal triggers), "BallStand", "CameraStand", the fail triggers anywhere below
// it, the net (the Cloth below it), the houses (HouseColorize below it) and the default tutorial
// line "TutorialLine" (a LineRenderer). Template fields: "ballType" (number), "colorizeTime" (s),
// "colorizeByTime" (curve), "ringDestroyVFX" (template path of the board explosion),
// "customTutorialLines" (TutorialByBall entries).
class RingPoint : public engine::Component {
public:
    // The grade the aiming helper predicts for the shot being prepared; empty for a predicted
    // miss or no prediction. Shared by every station, as there is one shot at a time.
    static std::optional<GoalType> PreComputedGoal;

    // FullReset drops their listeners: a level subscribes afresh to the stations it prepares.
    engine::Event<const Goal&>& OnGoal() { return *_onGoal; }
    engine::Event<>& OnFail() { return *_onFail; }
    engine::Event<const Goal&, RingDestructible&>& OnDestructibleDestroy() { return *_onDestructibleDestroy; }
    // Kept across FullReset: the aiming helper subscribes once.
    engine::Event<const Goal&, RingDestructible&>& OnDestructiblePrecompute() { return *_onDestructiblePrecompute; }

    // A pre-compute simulation runs on this station, on `simulationTime`.
    bool isPreComputing = false;
    float simulationTime = 0.0f;

    float _defaultNetWorldAccelerationScale = 0.5f;
    float _defaultNetWorldVelocityScale = 0.2f;
    float _netParamsCooldownStep = 0.02f;

    // The match this station reports to and its rules; without one a station grades with the
    // default rules, counts every shot as in flight and never blows its board up.
    void SetMatch(RingPointMatch* match, const RingPointRules& rules);
    // The match set last; null without one.
    RingPointMatch* Match() const { return _match; }
    void SetGoalEffects(GoalEffects* effects) { _effects = effects ? effects : &_loggedEffects; }
    const RingPointRules& Rules() const { return _rules; }

    // The ball in play: the only one that scores here, and the only one the net meets.
    void LinkBallCollision(engine::Collider& ball);
    void ClearBallCollision();

    void Reset(bool resetPreComputed, bool fullReset);
    void FullReset();
    void SetDefaultBoardTransform();
    // Attaches the scene's cinematic camera here (none detaches): it takes the camera stand's
    // world pose and its slow-motion trigger follows the board.
    void SetCinematicEffect(CinematicEffect* effect);
    CinematicEffect* GetCinematicEffect() const { return _cinematicEffect.Get(); }
    // Shows the tutorial line for `ballType` (its custom line, else the default one) and hides
    // the others. Nothing happens on a station without a default line.
    void InitTutorial(profile::BallType ballType);
    // The ball touched a destructible of this station: during a shot it is destroyed for real
    // (a bouncing goal's points and its break-up effect), while predicting it is only reported.
    void OnDestructibleBallCollision(RingDestructible& destructible, const DestructibleBreakUp& breakUp = {});
    // The pre-compute clock (aiming helper), and the mutators' motion on the physics clock.
    void SetFixedTime(float time);
    // The net stops following world motion and eases back into it (after the station jumped).
    void SmoothPhysic();

    // The grade of the current shot at time t, on the physics-step clock its contacts were timed
    // by: the fixed time of real steps, simulationTime while predicting.
    GoalType Grade(float t) const;
    // The grade the physics gave this shot's real goal, before a followed throw took its
    // predicted grade instead (the outcome a prediction is measured against); none before a
    // goal in this shot.
    std::optional<GoalType> StepGrade() const { return _stepGrade; }
    bool IsPerfect(float t) const;
    bool IsBouncing(float t) const;
    bool IsLucky(float t) const;

    // Which event a contact of `other` (through `otherCollider`) raises here.
    ShotChannel ChannelFor(const engine::SceneObject& other, const engine::Component* otherCollider) const;

    profile::BallType GetBallType() const { return _ballType; }
    void SetBallType(profile::BallType type) { _ballType = type; }
    bool IsMoving() const;
    // Where the hoop (its ring) is at `fixedTime`, s of fixed time: a moving board's motion is a
    // pure function of time, so this tells where a moving hoop will be; a still one is where it is.
    glm::vec3 HoopPositionAt(float fixedTime) const;
    bool HaveDestructible() const;
    bool IsComplete() const { return _isComplete; }
    bool HasGoal() const { return _goal; }
    bool HasFail() const { return _fail; }
    bool IsDirty() const { return _dirt; }
    const std::vector<std::string>& CollisionTags() const { return _collisionTags; }

    engine::SceneObject* CameraTemplate() const { return _cameraTemplate.Get(); }
    engine::SceneObject* BallStand() const { return _ballStand.Get(); }
    RingBoard* GetRingBoard() const { return _ringBoard.Get(); }
    Ring* GetRing() const { return _ring.Get(); }
    engine::Cloth* RingNet() const { return _ringNet.Get(); }
    RingPointMutator* GetRingPointMutator() const { return _ringPointMutator.Get(); }
    const std::vector<engine::Ref<HouseColorize>>& Houses() const { return _houseColorizes; }
    // The street's own houses beside this station take the goal colour instead of the
    // station's: its own houses are put away (they would stand inside the street's).
    void UseStreetHouses(const std::vector<HouseColorize*>& houses);
    const TutorialLines& Tutorial() const { return _tutorialLines; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Dirty(bool preComputing);
    void OnRingCollision(bool preComputing);
    void OnBoardCollision(bool preComputing, const std::vector<std::string>& tags);
    void OnRealGoal();
    void OnPreComputeGoal();
    void OnRealFail();
    void ExplodeBoard();
    void StartColorize();
    void ResetColorize();
    float StepTime(bool preComputing) const;

    RingPointRules _rules;
    RingPointMatch* _match = nullptr;
    LoggedGoalEffects _loggedEffects;
    GoalEffects* _effects = &_loggedEffects;

    profile::BallType _ballType = profile::BallType::Ball01_Starter;
    engine::Ref<engine::SceneObject> _cameraTemplate;
    engine::Ref<engine::SceneObject> _ballStand;
    engine::Ref<Ring> _ring;
    engine::Ref<RingBoard> _ringBoard;
    std::vector<engine::Ref<BallCollisionEnterTrigger>> _failTriggers;
    std::vector<engine::Ref<HouseColorize>> _houseColorizes;
    bool _streetHouses = false;   // _houseColorizes are the street's (UseStreetHouses)
    engine::Ref<engine::Cloth> _ringNet;
    engine::Ref<RingPointMutator> _ringPointMutator;
    engine::Ref<engine::Collider> _ballCollider;
    engine::Ref<CinematicEffect> _cinematicEffect;
    TutorialLines _tutorialLines;
    std::string _ringDestroyVFXPath;
    engine::TemplatePtr _ringDestroyVFX;
    float _colorizeTime = 1.0f;
    engine::Curve _colorizeByTime = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    glm::vec3 _boardPosition{0.0f};
    glm::quat _boardRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool _fail = false;
    bool _goal = false;
    bool _dirt = false;
    bool _isComplete = false;
    float _dirtStartTime = 0.0f;   // step time of the first contact with rim or board
    std::optional<GoalType> _stepGrade;
    std::vector<std::string> _collisionTags;

    // Colouring after a goal, stepped each frame.
    bool _colorizing = false;
    double _colorizeStart = 0.0;
    double _colorizeEnd = 0.0;

    std::unique_ptr<engine::Event<const Goal&>> _onGoal = std::make_unique<engine::Event<const Goal&>>();
    std::unique_ptr<engine::Event<>> _onFail = std::make_unique<engine::Event<>>();
    using DestructibleEvent = engine::Event<const Goal&, RingDestructible&>;
    std::unique_ptr<DestructibleEvent> _onDestructibleDestroy = std::make_unique<DestructibleEvent>();
    std::unique_ptr<DestructibleEvent> _onDestructiblePrecompute = std::make_unique<DestructibleEvent>();
    std::vector<engine::Subscription> _subscriptions;
};
