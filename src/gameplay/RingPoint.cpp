#include "gameplay/RingPoint.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/BallCollisionEnterTrigger.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/CinematicSlowMotionTrigger.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/Ring.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/sfx/MatchSounds.h"
#include "gameplay/vfx/VFXController.h"

std::optional<GoalType> RingPoint::PreComputedGoal;

namespace {

constexpr float kColorizeResetStep = 0.99996f;

// Depth first, with the object itself before its children. Callers that take the front therefore
// get a component on the station before one below it, and one in an earlier child's subtree before
// a later sibling's.
template <class T>
void CollectBelow(engine::SceneObject& object, std::vector<T*>& out) {
    for (T* component : object.GetComponents<T>()) out.push_back(component);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectBelow(object.Child(i), out);
}

}  // namespace

void RingPoint::Configure(const engine::JsonReader& fields) {
    int ballType = static_cast<int>(_ballType);
    if (fields.Optional("ballType", ballType)) _ballType = static_cast<profile::BallType>(ballType);
    fields.Optional("colorizeTime", _colorizeTime);
    // Zero passes: _colorizeEnd then equals _colorizeStart, and Update stops before it divides by
    // that span.
    if (_colorizeTime < 0.0f) fields.FailAt("colorizeTime", "must not be negative");
    fields.Optional("colorizeByTime", _colorizeByTime);
    fields.Optional("ringDestroyVFX", _ringDestroyVFXPath);
    fields.Optional("customTutorialLines", _tutorialLines._customTutorialLines);
}

void RingPoint::SetMatch(RingPointMatch* match, const RingPointRules& rules) {
    _match = match;
    _rules = rules;
}

void RingPoint::Awake() {
    engine::SceneObject& self = Object();
    _cameraTemplate = self.Find("CameraStand");
    _ballStand = self.Find("BallStand");
    _ringPointMutator = self.GetComponent<RingPointMutator>();
    if (!_ringPointMutator) _ringPointMutator = &self.AddComponent<RingPointMutator>();

    std::vector<RingBoard*> boards;
    CollectBelow(self, boards);
    if (boards.empty()) {
        spdlog::error("[RingPoint] {} has no board; it detects nothing", self.Name());
    } else {
        _ringBoard = boards.front();
        _ringBoard->SetRingPoint(this);
        _boardPosition = _ringBoard->GetTransform().LocalPosition();
        _boardRotation = _ringBoard->GetTransform().LocalRotation();
        _subscriptions.push_back(_ringBoard->OnBallCollision.Subscribe(
            [this](const std::vector<std::string>& tags) { OnBoardCollision(false, tags); }));
        _subscriptions.push_back(_ringBoard->OnPreComputedBallCollision.Subscribe(
            [this](const std::vector<std::string>& tags) { OnBoardCollision(true, tags); }));
    }

    std::vector<BallCollisionEnterTrigger*> triggers;
    CollectBelow(self, triggers);
    BallCollisionEnterTrigger* income = nullptr;
    BallCollisionEnterTrigger* goal = nullptr;
    for (BallCollisionEnterTrigger* trigger : triggers) {
        trigger->SetRingPoint(this);
        switch (trigger->GetRole()) {
            case BallCollisionEnterTrigger::Role::Income: income = income ? income : trigger; break;
            case BallCollisionEnterTrigger::Role::Goal: goal = goal ? goal : trigger; break;
            case BallCollisionEnterTrigger::Role::Fail:
                _failTriggers.emplace_back(trigger);
                _subscriptions.push_back(trigger->OnBallCollisionEnter.Subscribe([this] { OnRealFail(); }));
                break;
        }
    }

    std::vector<Ring*> rings;
    CollectBelow(self, rings);
    if (rings.empty() || !income || !goal) {
        spdlog::error("[RingPoint] {} needs a Ring with an income and a goal trigger; it scores nothing", self.Name());
    } else {
        _ring = rings.front();
        _ring->Link(*this, *income, *goal);
        _subscriptions.push_back(_ring->OnGoal.Subscribe([this] { OnRealGoal(); }));
        _subscriptions.push_back(_ring->OnPreComputeGoal.Subscribe([this] { OnPreComputeGoal(); }));
        _subscriptions.push_back(_ring->OnBallCollision.Subscribe([this] { OnRingCollision(false); }));
        _subscriptions.push_back(_ring->OnPreComputeBallCollision.Subscribe([this] { OnRingCollision(true); }));
    }

    if (!_streetHouses) {
        std::vector<HouseColorize*> houses;
        CollectBelow(self, houses);
        for (HouseColorize* house : houses) _houseColorizes.emplace_back(house);
    }
    std::vector<engine::Cloth*> nets;
    CollectBelow(self, nets);
    if (!nets.empty()) _ringNet = nets.front();

    _tutorialLines.FindLines(self);

    if (!_ringDestroyVFXPath.empty()) {
        _ringDestroyVFX = GetEngine().Templates().Get(_ringDestroyVFXPath);
        if (!_ringDestroyVFX)
            spdlog::warn("[RingPoint] {}: board explosion {} not found; boards stay whole", self.Name(),
                         _ringDestroyVFXPath);
    }
}

// The subscribed handlers capture this, so they must not outlive the station.
void RingPoint::OnDestroy() { _subscriptions.clear(); }

ShotChannel RingPoint::ChannelFor(const engine::SceneObject& other, const engine::Component* otherCollider) const {
    if (!other.CompareTag("ball")) return ShotChannel::None;
    const engine::Scene* scene = Object().GetScene();
    // The cast is there because Of takes a mutable scene; only AutoSimulation is read through it.
    engine::PhysicsScene* physics = scene ? engine::PhysicsScene::Of(const_cast<engine::Scene&>(*scene)) : nullptr;
    // With automatic simulation off, physics advances only by hand steps, so a contact of any
    // tagged ball belongs to a prediction, whichever collider it came through and whether or not a
    // shot is on.
    const bool handStepping = physics && !physics->AutoSimulation();
    if (handStepping) return ShotChannel::PreCompute;
    // Physics running on its own: only the ball in play, during a shot. A tagged ball that is
    // not the one in play (the trajectory ball left in the world) counts for nothing.
    const bool shooting = !_match || _match->IsShooting();
    // With no linked ball nothing counts as real, so LinkBallCollision has to come before the
    // throw.
    const engine::Collider* ball = _ballCollider.Get();
    if (shooting && ball && otherCollider == ball) return ShotChannel::Real;
    return ShotChannel::None;
}

// Contacts and triggers come out of a physics step, real or by hand, and are timed by that
// step: the fixed time of the real step, the pre-compute clock of the hand step. The frame's
// game time would be later than the step by up to a frame (and by more in slow motion), so a
// rattle near the lucky window would grade one way predicted and the other way for real.
float RingPoint::StepTime(bool preComputing) const {
    return preComputing ? simulationTime : static_cast<float>(GetTime().FixedTime());
}

// Only the first contact sets the time, which is why the flag is tested before it is raised.
// Contacts at 4.0 and 4.3 leave 4.0, so a rattle is measured from its start.
void RingPoint::Dirty(bool preComputing) {
    if (!_dirt) _dirtStartTime = StepTime(preComputing);
    _dirt = true;
}

void RingPoint::OnRingCollision(bool preComputing) {
    Dirty(preComputing);
    _collisionTags.emplace_back("ring");
}

// Tags are appended in contact order because grading looks at the front one alone: a ball that
// meets the ring and then the board stays a ring-first shot.
void RingPoint::OnBoardCollision(bool preComputing, const std::vector<std::string>& tags) {
    Dirty(preComputing);
    _collisionTags.insert(_collisionTags.end(), tags.begin(), tags.end());
}

// Perfect is an untouched shot, or one that met the ring first and went in strictly within
// TimeForDirtyPerfect. A board-first shot fails the tag test however quick it is.
bool RingPoint::IsPerfect(float t) const {
    if (!_dirt) return true;
    return t - _dirtStartTime < _rules.TimeForDirtyPerfect && !_collisionTags.empty() && _collisionTags.front() == "ring";
}

bool RingPoint::IsBouncing(float t) const {
    return !IsPerfect(t) && !_collisionTags.empty() && _collisionTags.front() == "board";
}

// On an untouched shot _dirtStartTime is 0, so this can hold for a clean throw as well; Grade and
// OnPreComputeGoal ask IsPerfect first for that reason.
bool RingPoint::IsLucky(float t) const { return _dirtStartTime + _rules.TimeForLucky < t; }

// The order of the tests decides. Suppose TimeForDirtyPerfect is 0.2, TimeForLucky is 1.0 and the
// ring is touched first at 5.0: a goal at 5.1 is perfect, at 5.6 it falls through to bouncing, and
// at 6.2 it is lucky. Had the board been first, all three would be bouncing, since IsBouncing is
// asked before IsLucky.
GoalType RingPoint::Grade(float t) const {
    if (IsPerfect(t)) return GoalType::Perfect;
    if (IsBouncing(t)) return GoalType::Bouncing;
    if (IsLucky(t)) return GoalType::Lucky;
    return GoalType::Bouncing;
}

void RingPoint::OnRealGoal() {
    if (_fail || _isComplete) return;
    GoalType grade = Grade(StepTime(false));
    _stepGrade = grade;
    // A shot followed in slow motion is graded as it was predicted (the cinematic was chosen for
    // that grade). The prediction steps as the slowed throw does, so the two agree; this only
    // keeps the promise should they ever not.
    if (const CinematicEffect* effect = _cinematicEffect.Get(); effect && effect->IsPlay() && PreComputedGoal) {
        if (*PreComputedGoal != grade)
            spdlog::warn("[RingPoint] {}: the followed throw went in as grade {}, predicted {}; the prediction counts",
                         Object().Name(), static_cast<int>(grade), static_cast<int>(*PreComputedGoal));
        grade = *PreComputedGoal;
    }
    const Goal goal{grade, _ballType};
    _effects->PlayGoalVFX(grade, _ballType, Object());
    _isComplete = true;
    OnGoal().Invoke(goal);
    _goal = true;
    // After the match has counted this goal: the chime climbs with the series it now makes.
    const Ring* hoop = _ring.Get();
    match_sounds::Goal(GetEngine(), grade, _match ? _match->PerfectX() : 0,
                       (hoop ? hoop->Object() : Object()).GetTransform().Position());
    if (_match && _match->PerfectX() >= _rules.PerfectXToExplosion && _ringDestroyVFX) ExplodeBoard();
    StartColorize();
}

void RingPoint::OnPreComputeGoal() {
    // The first predicted goal stands until Reset is called with resetPreComputed.
    if (!PreComputedGoal) {
        const float t = StepTime(true);
        // Gives the same result as Grade(t); the two have to change together, or prediction and
        // throw would disagree.
        if (IsPerfect(t)) PreComputedGoal = GoalType::Perfect;
        else if (!IsBouncing(t) && IsLucky(t)) PreComputedGoal = GoalType::Lucky;
        else PreComputedGoal = GoalType::Bouncing;
    }
    // Only the tags go. _dirt and its start time stay, so a Reset is needed before the next shot
    // is graded.
    _collisionTags.clear();
}

void RingPoint::OnRealFail() {
    if (_goal || _isComplete) return;
    // Both flags are up before the listeners run, so a goal raised meanwhile is refused by
    // OnRealGoal.
    _isComplete = true;
    _fail = true;
    OnFail().Invoke();
}

void RingPoint::ExplodeBoard() {
    RingBoard* board = _ringBoard.Get();
    if (!board) return;
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) {
        spdlog::warn("[RingPoint] {}: no object pool in the scene; the board explodes unseen", Object().Name());
    } else if (engine::SceneObject* explosion = pool->Create(_ringDestroyVFX)) {
        explosion->GetTransform().SetPosition(board->GetTransform().Position());
        explosion->GetTransform().SetRotation(board->GetTransform().Rotation());
    }
    match_sounds::BoardBreak(GetEngine(), board->GetTransform().Position());
    board->Object().SetActive(false);
}

// Sets only the colour and the time window; Update then drives each house's step through it.
// Without a match the colour is white, and a repeated call restarts the window.
void RingPoint::StartColorize() {
    const glm::vec4 color = _match ? _match->LevelColor() : glm::vec4(1.0f);
    for (auto house = _houseColorizes.rbegin(); house != _houseColorizes.rend(); ++house)
        if (HouseColorize* h = house->Get()) h->SetColor(color);
    _colorizeStart = GetTime().GameTime();
    _colorizeEnd = _colorizeStart + _colorizeTime;
    _colorizing = true;
}

void RingPoint::Update() {
    // Hiding follows game time once a frame, unlike board motion, which FixedUpdate drives on the
    // physics clock.
    if (RingPointMutator* mutator = _ringPointMutator.Get(); mutator && mutator->IsHiding())
        mutator->CallMutatorsHide(static_cast<float>(GetTime().GameTime()));
    if (!_colorizing) return;
    const double now = GetTime().GameTime();
    if (now >= _colorizeEnd) {
        _colorizing = false;
        return;
    }
    // The share of the window that has passed, shaped by the curve: with a start at 10, an end at
    // 12 and now at 10.5 the curve is read at 0.25, which the default line returns unchanged.
    const float p = _colorizeByTime.Evaluate(static_cast<float>((now - _colorizeStart) / (_colorizeEnd - _colorizeStart)));
    for (const engine::Ref<HouseColorize>& house : _houseColorizes) {
        if (HouseColorize* h = house.Get()) h->step = p;
        else spdlog::warn("Missing colorized house in {}", Object().Name());
    }
}

void RingPoint::ResetColorize() {
    // Colouring has to stop as well, or the next Update would overwrite the step set below.
    _colorizing = false;
    for (const engine::Ref<HouseColorize>& house : _houseColorizes)
        if (HouseColorize* h = house.Get()) h->step = kColorizeResetStep;
}

void RingPoint::FixedUpdate() {
    SetFixedTime(static_cast<float>(GetTime().FixedTime()));
    if (engine::Cloth* net = _ringNet.Get()) {
        // After SmoothPhysic has zeroed both scales, each climbs by _netParamsCooldownStep per
        // fixed step and min keeps it from overshooting. With the default values acceleration
        // needs about 25 steps to reach 0.5 and velocity about 10 to reach 0.2. A scale already
        // above its default is left alone.
        if (net->WorldAccelerationScale() < _defaultNetWorldAccelerationScale)
            net->SetWorldAccelerationScale(
                std::min(_defaultNetWorldAccelerationScale, net->WorldAccelerationScale() + _netParamsCooldownStep));
        if (net->WorldVelocityScale() < _defaultNetWorldVelocityScale)
            net->SetWorldVelocityScale(
                std::min(_defaultNetWorldVelocityScale, net->WorldVelocityScale() + _netParamsCooldownStep));
    }
}

// Stores no time: it only has a moving mutator pose the station for `time`. The caller keeps
// simulationTime itself, and on a still station the call does nothing.
void RingPoint::SetFixedTime(float time) {
    if (RingPointMutator* mutator = _ringPointMutator.Get(); mutator && mutator->IsMoving())
        mutator->CallMutatorsMoving(time, *this);
}

void RingPoint::SmoothPhysic() {
    if (engine::Cloth* net = _ringNet.Get()) {
        net->SetWorldAccelerationScale(0.0f);
        net->SetWorldVelocityScale(0.0f);
    }
}

void RingPoint::LinkBallCollision(engine::Collider& ball) {
    _ballCollider = &ball;
    if (engine::Cloth* net = _ringNet.Get()) {
        // Cleared first, so that linking a new ball replaces the former one in the net instead of
        // adding to it.
        net->ClearBalls();
        net->LinkBall(ball);
    }
}

void RingPoint::ClearBallCollision() {
    // From here on ChannelFor reports no real contact until another ball is linked.
    _ballCollider.Reset();
    if (engine::Cloth* net = _ringNet.Get()) net->ClearBalls();
}

// Clears what one shot leaves behind, while listeners and the linked ball stay. Pass false for
// resetPreComputed to carry a prediction into the throw it was made for, because OnRealGoal may
// take its grade from there.
void RingPoint::Reset(bool resetPreComputed, bool fullReset) {
    _fail = _goal = _dirt = _isComplete = false;
    _dirtStartTime = 0.0f;
    _stepGrade.reset();
    simulationTime = 0.0f;
    _collisionTags.clear();
    if (Ring* ring = _ring.Get()) ring->Reset();
    if (resetPreComputed) PreComputedGoal.reset();
    RingPointMutator* mutator = _ringPointMutator.Get();
    if (mutator) mutator->ResetRingPoles();
    // Undoes ExplodeBoard.
    if (RingBoard* board = _ringBoard.Get()) board->Object().SetActive(true);
    if (mutator) mutator->ResetDestructibles(fullReset);
}

void RingPoint::FullReset() {
    // The prediction is static, so this clears it for every station, not just this one.
    Reset(true, false);
    // Fresh event objects drop the old listeners at once. References taken earlier from OnGoal,
    // OnFail or OnDestructibleDestroy end here, so callers fetch them again; calling FullReset
    // from a listener of one of these would destroy the event during its own Invoke.
    _onFail = std::make_unique<engine::Event<>>();
    _onGoal = std::make_unique<engine::Event<const Goal&>>();
    _onDestructibleDestroy = std::make_unique<DestructibleEvent>();
    // The wake-up pose is restored before FixAnchors, so the anchors are not fixed with the board
    // somewhere along its motion.
    SetDefaultBoardTransform();
    if (RingBoard* board = _ringBoard.Get()) board->FixAnchors();
    ResetColorize();
    if (engine::SceneObject* stand = _ballStand.Get()) stand->SetActive(true);
    _tutorialLines.HideAll();
}

void RingPoint::InitTutorial(profile::BallType ballType) { _tutorialLines.Show(ballType); }

void RingPoint::UseStreetHouses(const std::vector<HouseColorize*>& houses) {
    std::vector<HouseColorize*> own;
    CollectBelow(Object(), own);
    for (HouseColorize* house : own) house->Object().SetActive(false);
    _streetHouses = true;   // also when this station wakes after its segment
    _houseColorizes.clear();
    for (HouseColorize* house : houses) _houseColorizes.emplace_back(house);
}

void RingPoint::OnDestructibleBallCollision(RingDestructible& destructible, const DestructibleBreakUp& breakUp) {
    const Goal goal{GoalType::Bouncing, _ballType};
    const bool shooting = !_match || _match->IsShooting();
    if (!shooting) {
        OnDestructiblePrecompute().Invoke(goal, destructible);
        return;
    }
    OnDestructibleDestroy().Invoke(goal, destructible);
    match_sounds::TargetBreak(GetEngine(), (breakUp.point ? *breakUp.point : Object()).GetTransform().Position());
    if (VFXController* effects = VFXController::Instance())
        effects->PlayDestructibleDestroyVFX(goal.goalType, goal.ballType, breakUp.destroyVFX, breakUp.point);
}

void RingPoint::SetCinematicEffect(CinematicEffect* effect) {
    _cinematicEffect = effect;
    if (!effect) return;
    // The pose is copied once, so a stand that moves later does not take the camera along.
    if (const engine::SceneObject* stand = _cameraTemplate.Get()) {
        const engine::Transform& pose = stand->GetTransform();
        effect->GetTransform().SetPose(pose.Position(), pose.Rotation());
    }
    if (CinematicSlowMotionTrigger* trigger = effect->SlowmotionTrigger()) {
        RingBoard* board = _ringBoard.Get();
        trigger->Follow(board ? &board->Object() : nullptr);
    }
}

void RingPoint::SetDefaultBoardTransform() {
    if (RingBoard* board = _ringBoard.Get()) {
        // These are local values, so the board returns to its place on the station even after the
        // station itself was moved.
        board->GetTransform().SetLocalPosition(_boardPosition);
        board->GetTransform().SetLocalRotation(_boardRotation);
    }
}

bool RingPoint::IsMoving() const {
    const RingPointMutator* mutator = _ringPointMutator.Get();
    return mutator && mutator->IsMoving();
}

glm::vec3 RingPoint::HoopPositionAt(float fixedTime) const {
    const Ring* ring = _ring.Get();
    const RingBoard* board = _ringBoard.Get();
    if (!ring) return Object().GetTransform().Position();
    const glm::vec3 now = ring->GetTransform().Position();
    const RingPointMutator* mutator = _ringPointMutator.Get();
    // Without a board in motion the hoop's present position is the answer for any time.
    if (!board || !mutator || !mutator->IsMoving()) return now;
    // The hoop rides on the board: it moves as the board's local position does.
    const glm::vec3 then = mutator->BoardLocalPositionAt(fixedTime);
    const glm::vec3 at = board->GetTransform().LocalPosition();
    const engine::SceneObject* parent = board->Object().Parent();
    // With no parent, local and world positions are the same, so the plain difference will do.
    if (!parent) return now + (then - at);
    // Subtracting two transformed points cancels the parent's position and keeps its rotation and
    // scale. For an unrotated parent at x = 100 with scale 2, local x going from 1 to 3 gives 106
    // - 102, so the hoop shifts by 4.
    return now + parent->GetTransform().TransformPoint(then) - parent->GetTransform().TransformPoint(at);
}

bool RingPoint::HaveDestructible() const {
    const RingPointMutator* mutator = _ringPointMutator.Get();
    return mutator && mutator->HaveDestructible();
}
