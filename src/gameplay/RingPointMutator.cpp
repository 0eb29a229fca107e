/*
 * Applies one roll of mutators to a ring point: board motion, fading, walls, poles, a tutorial
 * object and targets. Awake resolves the configured paths and keeps an inactive copy of the walls;
 * SetParams then hands the roll to the individual setters. Board positions are computed as a
 * function of fixed time, while fading runs on game time from a movable start, _hideStartTime, and
 * writes `step` on a collected list of parts. FixedUpdate watches the object's position and has
 * the walls rebuilt after a move, which also renews that list.
 */
#include "gameplay/RingPointMutator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/GlobalRandom.h"
#include "engine/loop/Engine.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingDestructibleController.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutatorParams.h"
#include "gameplay/RingTransparent.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kMaxFixedTimeDisplacement = 5.0f;  // s
constexpr float kSamePosition = 0.00001f;          // m
constexpr const char* kCachedWallsName = "Cached Walls";

// One shared instance, built on first use. It stands in whenever no settings are given, so
// _settings is never null and can be dereferenced unchecked.
const std::shared_ptr<const RingMutatorSettings>& DefaultSettings() {
    static const auto defaults = std::make_shared<const RingMutatorSettings>();
    return defaults;
}

void CollectTransparent(engine::SceneObject& object, const engine::SceneObject* skip,
                        std::vector<engine::Ref<RingTransparent>>& out) {
    // Walks depth first and drops the whole subtree of `skip`, the cached walls. Objects awaiting
    // destruction are dropped too, because FixJoints collects again right after it has the old
    // walls destroyed.
    if (&object == skip || object.IsDestroyPending()) return;
    for (RingTransparent* part : object.GetComponents<RingTransparent>()) out.emplace_back(part);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTransparent(object.Child(i), skip, out);
}

}  // namespace

RingPointMutator::RingPointMutator() : _settings(DefaultSettings()) {}

void RingPointMutator::Configure(const engine::JsonReader& fields) {
    // The chain stops at the first field whose read returns false, and the finiteness check below
    // is then not reached.
    if (!fields.Optional("wallsContainer", _wallsPath) || !fields.Optional("ringPoleVertical", _poleVerticalPath) ||
        !fields.Optional("ringPoleHorizontal", _poleHorizontalPath) ||
        !fields.Optional("ringPoleSwing", _poleSwingPaths) || !fields.Optional("movingDistance", movingDistance) ||
        !fields.Optional("movingSpeed", movingSpeed) || !fields.Optional("tutorialGO", _tutorialPath))
        return;
    // Both numbers are multiplied into the board's position, so a NaN or infinity here would end
    // up in its transform.
    if (!std::isfinite(movingDistance) || !std::isfinite(movingSpeed))
        fields.Fail("is refused: \"movingDistance\" and \"movingSpeed\" must be finite");
}

// An empty path means the field was not configured and gives null silently; a path that finds
// nothing gives null with a warning. Callers have to accept null either way.
engine::SceneObject* RingPointMutator::FindConfigured(const std::string& path, const char* field) const {
    if (path.empty()) return nullptr;
    engine::SceneObject* found = Object().Find(path);
    if (!found)
        spdlog::warn("[RingPointMutator] {}: \"{}\" names \"{}\", which is not below it; it is left out",
                     Object().Name(), field, path);
    return found;
}

void RingPointMutator::Awake() {
    // A random offset of up to 5 s added to fixed time, so ring points with the same motion don't
    // move in step.
    _fixedTimeDisplacement =
        static_cast<float>(engine::GlobalRandom::Range(0.0, static_cast<double>(kMaxFixedTimeDisplacement)));
    ringPoleVertical = FindConfigured(_poleVerticalPath, "ringPoleVertical");
    ringPoleHorizontal = FindConfigured(_poleHorizontalPath, "ringPoleHorizontal");
    for (const std::string& path : _poleSwingPaths)
        if (engine::SceneObject* pole = FindConfigured(path, "ringPoleSwing")) ringPoleSwing.emplace_back(pole);
    _tutorialGO = FindConfigured(_tutorialPath, "tutorialGO");
    // Unlike the other objects, the targets are found by a fixed name, and their absence is not
    // reported.
    if (engine::SceneObject* targets = Object().Find("Targets"))
        _destructibleController = targets->GetComponent<RingDestructibleController>();

    if (engine::SceneObject* walls = FindConfigured(_wallsPath, "wallsContainer")) {
        _wallsContainer = walls;
        // The pristine copy the walls are rebuilt from. Only a template instance can be copied.
        engine::Scene* scene = Object().GetScene();
        engine::SceneObject* parent = walls->Parent();
        if (scene && parent && walls->GetTemplate()) {
            engine::InstantiateOptions options;
            options.parent = parent;
            if (engine::SceneObject* copy = scene->Instantiate(*walls, options)) {
                // Pose and scale are copied over explicitly, since the options name just the
                // parent. FixJoints later takes them from this copy.
                copy->GetTransform().SetLocalPose(walls->GetTransform().LocalPosition(),
                                                  walls->GetTransform().LocalRotation());
                copy->GetTransform().SetLocalScale(walls->GetTransform().LocalScale());
                copy->SetName(kCachedWallsName);
                copy->SetActive(false);
                _cachedJoints = copy;
            }
        } else {
            // Walls built in place with their ring point stand wherever it is moved: only a copy
            // could be rebuilt, and they need none.
            spdlog::debug("[RingPointMutator] {}: the walls \"{}\" are no template instance; they are kept as built",
                          Object().Name(), _wallsPath);
        }
        walls->SetActive(_wallsEnabled);
    }
    // Has to follow the copying above: _cachedJoints must be set for its parts to be left out of
    // the fading list.
    CollectTransparentParts();
}

void RingPointMutator::OnEnable() {
    // The hiding cycle is counted from the moment of enabling, not from a start left over from
    // earlier use.
    _hideStartTime = static_cast<float>(GetTime().GameTime());
    ReadSpeedMultipliers();
}

void RingPointMutator::SetSettings(std::shared_ptr<const RingMutatorSettings> settings) {
    _settings = settings ? std::move(settings) : DefaultSettings();
    ReadSpeedMultipliers();
}

void RingPointMutator::ReadSpeedMultipliers() {
    const RingMutatorSettings& settings = *_settings;
    _cachedVerticalSpeedCoef = settings.SpeedMultiplicator(MoveType::Vertical);
    _cachedHorizontalSpeedCoef = settings.SpeedMultiplicator(MoveType::Horizontal);
    _cachedSwingSpeedCoef = settings.SpeedMultiplicator(MoveType::Swing);
}

RingPoint* RingPointMutator::Station() const {
    // Before the first SetParams no station is stored, so the RingPoint on the same object serves
    // instead.
    if (RingPoint* ringPoint = _ringPoint.Get()) return ringPoint;
    return Object().GetComponent<RingPoint>();
}

RingBoard* RingPointMutator::Board() const {
    const RingPoint* station = Station();
    return station ? station->GetRingBoard() : nullptr;
}

void RingPointMutator::CollectTransparentParts() {
    _transparentParts.clear();
    CollectTransparent(Object(), _cachedJoints.Get(), _transparentParts);
}

// --- Parameters

void RingPointMutator::SetParams(const RingPointMutatorParams& parameters, RingPoint& ringPoint) {
    // Stored before anything else, because SetMoving, SetDestructible and SetTutorial reach the
    // station through Station().
    _ringPoint = &ringPoint;
    SetHiding(parameters.isHiding);
    SetMoving(parameters.moveType);
    SetWallsState(parameters.activeWalls);
    SetDestructible(parameters.bonus == BonusType::Destructible, parameters.randomValue);
    // Reads _moveType, so it has to come after SetMoving.
    ResetRingPoles();
    _isTutorial = parameters.isTutorial;
    SetTutorial(_isTutorial);
}

void RingPointMutator::SetMoving(MoveType moveType) {
    _moveType = moveType;
    // Any other move type counts as still, which sends ApplyBoardBody down its hinge branch.
    _isMoving = moveType == MoveType::Vertical || moveType == MoveType::Horizontal || moveType == MoveType::Swing;
    ApplyBoardBody();
}

// A ring that no longer hides shows its hoop whole: nothing fades it back in otherwise (a pooled
// ring point may come back mid-cycle).
void RingPointMutator::SetHiding(bool state) {
    const bool wasHiding = _isHiding;
    _isHiding = state;
    if (wasHiding && !state) SetOpacity(1.0f);
}

// A moving board is carried by its motion: kinematic, off its hinge. A still one hangs on its
// hinge again, at rest where the template put it.
void RingPointMutator::ApplyBoardBody() {
    RingBoard* board = Board();
    // Without a board or a rigid body there is nothing to switch over; a board lacking a body is
    // still moved by CallMutatorsMoving.
    if (!board) return;
    engine::SceneObject& object = board->Object();
    engine::RigidBody* body = object.GetComponent<engine::RigidBody>();
    engine::HingeJoint* hinge = object.GetComponent<engine::HingeJoint>();
    if (!body) return;
    if (_isMoving) {
        // The hinge is released before the body is driven, so it doesn't hold the board back from
        // its path.
        if (hinge) hinge->SetEnabled(false);
        body->SetKinematic(true);
        // It starts where its motion has it now: a first step from its rest would carry it up to
        // the whole moving distance at once, and leave its net stretched.
        board->GetTransform().SetLocalPosition(BoardLocalPositionAt(static_cast<float>(GetTime().FixedTime())));
        return;
    }
    // The kinematic flag tells whether the board was being moved. A board already hanging keeps
    // its current pose when SetMoving is called again with a still type.
    if (!body->IsKinematic()) return;  // still, and hanging already
    body->SetKinematic(false);
    engine::Transform& transform = board->GetTransform();
    // The rest pose is restored before the hinge is enabled, so the joint takes hold there and not
    // wherever the motion stopped. The quaternion is the identity, with w given first.
    transform.SetLocalPosition(board->DefaultLocalPosition());
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (hinge) hinge->SetEnabled(true);
    board->FixAnchors();
}

// --- Motion

float RingPointMutator::SpeedCoefficient() const {
    switch (_moveType) {
        case MoveType::Vertical: return _cachedVerticalSpeedCoef;
        case MoveType::Horizontal: return _cachedHorizontalSpeedCoef;
        case MoveType::Swing: return _cachedSwingSpeedCoef;
        default: return 1.0f;
    }
}

glm::vec3 RingPointMutator::BoardLocalPositionAt(float t) const {
    const RingBoard* board = Board();
    const glm::vec3 rest = board ? board->DefaultLocalPosition() : glm::vec3(0.0f);
    if (!_isMoving) return rest;
    const RingMoveMutatorPreset& preset = _settings->move;
    // With a coefficient and speed of 1, one pass of the curve takes 10 s. For example, an offset
    // of 2 s at t = 13 gives phase 1.5 and f = 0.5, halfway through the second pass. Subtracting
    // the floor keeps f from going below 0 even for a negative phase.
    const float phase = SpeedCoefficient() * movingSpeed * 0.1f * (_fixedTimeDisplacement + t);
    const float f = phase - std::floor(phase);
    const float c = preset.boardMovingCurve.Evaluate(f);
    switch (_moveType) {
        // The curve value scales the distance: with c = -0.5 and movingDistance = 2 the board
        // stands 1 m below its rest position.
        case MoveType::Vertical: return rest + glm::vec3(0.0f, 1.0f, 0.0f) * c * movingDistance;
        case MoveType::Horizontal: return rest + glm::vec3(1.0f, 0.0f, 0.0f) * c * movingDistance;
        case MoveType::Swing: {
            const float r = preset.boardSwingRadius;
            // Here the curve value scales an angle given in degrees, converted for std::sin and
            // std::cos.
            const float theta = c * preset.boardSwingAngle * kDegreesToRadians;
            return rest + glm::vec3(0.0f, 1.6f * r, 0.0f) - r * glm::vec3(r * std::sin(theta), r * std::cos(theta), 0.0f);
        }
        default: return rest;
    }
}

void RingPointMutator::CallMutatorsFixedUpdate(float fixedTime, RingPoint& ringPoint) {
    if (_isMoving) CallMutatorsMoving(fixedTime, ringPoint);
}

void RingPointMutator::CallMutatorsMoving(float fixedTime, RingPoint& ringPoint) {
    // The board comes from the argument, but BoardLocalPositionAt takes the rest position from
    // Board(), so `ringPoint` must be the station this mutator serves.
    RingBoard* board = ringPoint.GetRingBoard();
    if (!board) return;
    const glm::vec3 local = BoardLocalPositionAt(fixedTime);
    engine::Transform& transform = board->GetTransform();
    const engine::SceneObject* parent = board->Object().Parent();
    // MovePosition is given a world position, while the motion is computed in the parent's space.
    // Without a parent the two are the same.
    const glm::vec3 world = parent ? parent->GetTransform().TransformPoint(local) : local;
    if (engine::RigidBody* body = board->Object().GetComponent<engine::RigidBody>()) {
        body->MovePosition(world);  // through the step: what the board meets is pushed along
    } else {
        transform.SetLocalPosition(local);
    }
    board->FixAnchors();
}

// --- Hiding

void RingPointMutator::CallMutatorsUpdate(float time, RingPoint&) {
    if (_isHiding) CallMutatorsHide(time);
}

void RingPointMutator::CallMutatorsHide(float t) {
    using Preset = RingHideMutatorPreset;
    const RingHideMutatorPreset& preset = _settings->hide;
    // The cycle's boundaries: fading out from s to a, invisible to b, fading in to c, fully shown
    // to d. Each curve is evaluated over 0 to 1 of its own stretch.
    const float s = _hideStartTime;
    const float a = s + Preset::hideLongDuration;
    const float b = a + Preset::hidedTime;
    const float c = b + Preset::showTime;
    const float d = c + Preset::showedTime;
    if (t > d) {
        // No opacity is written in this frame, so the parts keep their last value. After a gap
        // longer than one cycle the start catches up by one cycle per frame.
        _hideStartTime += kHidingCycle;  // the next cycle starts with the next frame
    } else if (t < a) {
        if (_hidingActivated) SetOpacity(preset.hideLongCurve.Evaluate((t - s) / Preset::hideLongDuration));
        else _hideStartTime = t;  // waits at its start until the hoop is aimed at
    } else if (t < b) {
        SetOpacity(0.0f);
    } else if (t < c) {
        SetOpacity(preset.showCurve.Evaluate((t - b) / Preset::showTime));
    } else {
        SetOpacity(1.0f);
    }
}

void RingPointMutator::SetOpacity(float opacity) {
    // Sets the value alone; each part turns it into alpha in its own LateUpdate.
    for (const engine::Ref<RingTransparent>& part : _transparentParts)
        if (RingTransparent* p = part.Get()) p->step = opacity;
}

void RingPointMutator::ActivateHiding() { _hidingActivated = true; }

void RingPointMutator::DeactivateHiding() {
    _hidingActivated = false;
    // Backdates the start so that the present moment falls on the beginning of the fade-in. Once
    // the fade-in and shown stretches have run out, CallMutatorsHide moves to the next cycle and
    // waits there, since hiding is no longer activated.
    _hideStartTime = static_cast<float>(GetTime().GameTime()) - RingHideMutatorPreset::hideLongDuration -
                     RingHideMutatorPreset::hidedTime;
}

// --- Walls

void RingPointMutator::SetWallsState(bool state) {
    _wallsEnabled = state;
    if (engine::SceneObject* cached = _cachedJoints.Get()) cached->SetActive(false);
    if (engine::SceneObject* walls = _wallsContainer.Get()) walls->SetActive(state);
}

void RingPointMutator::FixedUpdate() {
    if (!_wallsContainer) return;
    const glm::vec3 position = GetTransform().Position();
    // _cachedPosition starts at the origin, so a ring point placed elsewhere gets its walls
    // rebuilt on its first step.
    if (glm::distance(position, _cachedPosition) < kSamePosition) return;
    // Recorded before the rebuild, so a failed one is not tried again until the next move.
    _cachedPosition = position;
    // The old walls are hidden while new ones are made. FixJoints either replaces them or restores
    // their state from _wallsEnabled.
    _wallsContainer->SetActive(false);
    FixJoints();
}

// Walls stand where the template put them only when built in place: after the ring point moved,
// a fresh copy replaces them.
void RingPointMutator::FixJoints() {
    engine::SceneObject* cached = _cachedJoints.Get();
    engine::Scene* scene = Object().GetScene();
    engine::SceneObject* parent = cached ? cached->Parent() : nullptr;
    if (!cached || !scene || !parent) {
        if (engine::SceneObject* walls = _wallsContainer.Get()) walls->SetActive(_wallsEnabled);
        return;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    engine::SceneObject* fresh = scene->Instantiate(*cached, options);
    if (!fresh) {
        if (engine::SceneObject* walls = _wallsContainer.Get()) walls->SetActive(_wallsEnabled);
        return;
    }
    const engine::Transform& pristine = cached->GetTransform();
    fresh->GetTransform().SetLocalPose(pristine.LocalPosition(), pristine.LocalRotation());
    fresh->GetTransform().SetLocalScale(pristine.LocalScale());
    // The source copy is inactive, so the new walls get their state from the flag explicitly.
    fresh->SetActive(_wallsEnabled);
    // Names run "Cached Walls0", "Cached Walls1" and so on.
    fresh->SetName(cached->Name() + std::to_string(index));
    index += 1;
    // The old walls go only once a replacement exists; the early returns above keep them.
    if (engine::SceneObject* old = _wallsContainer.Get()) GetEngine().Destroy(*old);
    _wallsContainer = fresh;
    CollectTransparentParts();
}

// --- Poles and tutorial

void RingPointMutator::ResetRingPoles() {
    if (engine::SceneObject* pole = ringPoleVertical.Get()) pole->SetActive(_moveType == MoveType::Vertical);
    if (engine::SceneObject* pole = ringPoleHorizontal.Get()) pole->SetActive(_moveType == MoveType::Horizontal);
    for (const engine::Ref<engine::SceneObject>& pole : ringPoleSwing)
        if (engine::SceneObject* p = pole.Get()) p->SetActive(_moveType == MoveType::Swing);
}

void RingPointMutator::SetTutorial(bool state) {
    engine::SceneObject* tutorial = _tutorialGO.Get();
    // Without a tutorial object the station's InitTutorial is not called either.
    if (!tutorial) return;
    tutorial->SetActive(state);
    // The station's line for the ball that is thrown here shows how to meet what is new.
    if (RingPoint* station = Station(); station && state) station->InitTutorial(station->GetBallType());
}

// Reapplies the state the last roll asked for, after SetTutorial was called with another.
void RingPointMutator::ResetTutorial() { SetTutorial(_isTutorial); }

// --- Destructibles

void RingPointMutator::SetDestructible(bool state, int randValue) {
    _haveDestructible = state;
    RingDestructibleController* controller = _destructibleController.Get();
    if (!controller) return;
    // Handed over before PositionSetup, so the targets are placed with this roll's value.
    controller->SedRandomValue(randValue);
    controller->Object().SetActive(state);
    RingPoint* station = Station();
    // Placing needs a station; without one the controller is disabled even when targets were asked
    // for.
    if (state && station) controller->PositionSetup(*station);
    else controller->Disable();
}

void RingPointMutator::Activate() {
    RingDestructibleController* controller = _destructibleController.Get();
    // SetDestructible(false) deactivates the controller's object, so a ring without targets
    // ignores this call.
    if (controller && controller->Object().ActiveInHierarchy()) controller->Activate();
}

void RingPointMutator::ResetDestructibles(bool fullReset) {
    if (RingDestructibleController* controller = _destructibleController.Get()) controller->ResetState(fullReset);
}

void RingPointMutator::OnReturnToPool() {
    if (RingDestructibleController* controller = _destructibleController.Get()) controller->Disable();
}
