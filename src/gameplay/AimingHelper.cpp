#include "gameplay/AimingHelper.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "gameplay/Ball.h"
#include "gameplay/BallCollisionEnterTrigger.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/CinematicSlowMotionTrigger.h"
#include "gameplay/MatchEffects.h"
#include "gameplay/Ring.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPoint.h"
#include "gameplay/ThrowClock.h"

namespace {

constexpr float kNoAim = 0.001f;   // squared aim lengths below this are no aim at all

std::string Format(const glm::vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

void CollectFailTriggers(engine::SceneObject& object, std::vector<BallCollisionEnterTrigger*>& out) {
    for (BallCollisionEnterTrigger* trigger : object.GetComponents<BallCollisionEnterTrigger>())
        if (trigger->GetRole() == BallCollisionEnterTrigger::Role::Fail) out.push_back(trigger);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectFailTriggers(object.Child(i), out);
}

const char* Describe(const std::optional<GoalType>& goal) {
    if (!goal) return "None";
    switch (*goal) {
        case GoalType::Ok: return "Ok";
        case GoalType::Bouncing: return "Bouncing";
        case GoalType::Perfect: return "Perfect";
        case GoalType::Lucky: return "Lucky";
    }
    return "None";
}

}  // namespace

void AimingHelper::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("minimalDistanceToshowTrajectory", _minimalDistanceToshowTrajectory) ||
        !fields.Optional("trajectoryUpdateTrashHold", _trajectoryUpdateTrashHold) ||
        !fields.Optional("simulationSteps", _simulationSteps) ||
        !fields.Optional("preComputeAdditionalSteps", _preComputeAdditionalSteps) ||
        !fields.Optional("simulationSubSteps", _simulationSubSteps) ||
        !fields.Optional("aimShiftMultiplier", _aimShiftMultiplier) ||
        !fields.Optional("trajectoryAlphaByMinimalDistance", _trajectoryAlphaByMinimalDistance))
        return;
    if (_minimalDistanceToshowTrajectory < 0.0f) fields.FailAt("minimalDistanceToshowTrajectory", "must not be negative");
    if (_simulationSteps < 1 || _simulationSubSteps < 1 || _preComputeAdditionalSteps < 0)
        fields.FailAt("simulationSteps", "steps must be at least 1 (additional steps at least 0)");
}

void AimingHelper::SetBall(engine::RigidBody* ball) { _ball = ball; }

void AimingHelper::SetView(const engine::SceneCamera* camera, glm::vec2 screenSize) {
    _camera = camera;
    if (screenSize.x > 0.0f && screenSize.y > 0.0f) _screenSize = screenSize;
}

void AimingHelper::Awake() {
    if (engine::SceneObject* line = Object().Find("TrajectoryLine")) _lineRenderer = line->GetComponent<engine::LineRenderer>();
    _trajectoryEndPoint = Object().Find("TrajectoryEnd");
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->worldSpace = true;
    // A player aims by the line: a scene that aims without it is broken content.
    if (!_lineRenderer) spdlog::error("[AimingHelper] no TrajectoryLine below {}; the preview is not drawn", Object().Name());
    if (!_trajectoryEndPoint)
        spdlog::error("[AimingHelper] no TrajectoryEnd below {}; the preview's end is not marked", Object().Name());
    ShowPreview(false);
}

void AimingHelper::Initialize() {
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        _lineAlphaKeys = line->Line().gradient.AlphaKeys();
        _lineColorKeys = line->Line().gradient.ColorKeys();
    }
    if (Ball* old = _trajectoryBall.Get()) GetEngine().Destroy(old->Object());
    _trajectoryBall.Reset();
    EnsureTrajectoryBall();
    const int n = (_simulationSubSteps + 1) / 2;
    _linePoints.assign(static_cast<std::size_t>(_simulationSteps * n), _startAimPosition);
    _prevDistance = 0.0f;
    _prevDirection = glm::vec2(0.0f);
}

Ball* AimingHelper::TrajectoryBall() const { return _trajectoryBall.Get(); }

void AimingHelper::EnsureTrajectoryBall() {
    engine::RigidBody* body = _ball.Get();
    Ball* inPlay = body ? body->Object().GetComponent<Ball>() : nullptr;
    Ball* current = _trajectoryBall.Get();
    if (!inPlay) return;
    // A ball of another type may weigh, bounce or measure otherwise: its copy is made again.
    if (current && current->BallType() == inPlay->BallType() &&
        current->Object().GetTemplate() == inPlay->Object().GetTemplate())
        return;
    if (current) GetEngine().Destroy(current->Object());
    engine::Scene* scene = Object().GetScene();
    engine::SceneObject* copy = scene ? scene->Instantiate(inPlay->Object()) : nullptr;
    Ball* ball = copy ? copy->GetComponent<Ball>() : nullptr;
    if (!ball) {
        spdlog::error("[AimingHelper] cannot copy the ball in play; no preview or prediction");
        _trajectoryBall.Reset();
        return;
    }
    copy->SetName("TrajectoryBall");
    ball->SetBallType(inPlay->BallType());
    ball->TransformToRawModel();
    ball->SetFailTimer(false);
    copy->SetActive(false);   // out of the world between runs
    _trajectoryBall = ball;
}

void AimingHelper::SetAimState() {
    if (engine::RigidBody* ball = _ball.Get()) ball->SetKinematic(true);
}

void AimingHelper::SaveAimStartPosition() {
    if (engine::RigidBody* ball = _ball.Get()) _startAimPosition = ball->Object().GetTransform().Position();
}

void AimingHelper::DisableTrajectoryRenderer() { ShowPreview(false); }

void AimingHelper::ShowPreview(bool shown) {
    _previewShown = shown && _lineRenderer;
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->Object().SetActive(shown);
    if (engine::SceneObject* end = _trajectoryEndPoint.Get()) end->SetActive(shown);
}

void AimingHelper::ApplyOpacity(float distance) {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    const float t = _minimalDistanceToshowTrajectory > 0.0f
                        ? glm::clamp(distance / _minimalDistanceToshowTrajectory, 0.0f, 1.0f)
                        : 1.0f;
    const float factor = _trajectoryAlphaByMinimalDistance.Evaluate(t);
    std::vector<engine::GradientAlphaKey> keys = _lineAlphaKeys;
    if (keys.empty()) keys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    for (engine::GradientAlphaKey& key : keys) key.alpha *= factor;
    line->Line().gradient.SetKeys(_lineColorKeys, std::move(keys));
}

AimingHelper::Aim AimingHelper::AimFor(const RingPoint& ringPoint, const glm::vec3& direction, float distance,
                                       MatchState state) const {
    Aim aim;
    aim.shot = ShotDirection(ringPoint, glm::vec2(direction), IsCameraLeft(ringPoint), isMirroringAim);
    aim.rotation = ShotRotation(aim.shot);
    aim.launch = CalcAimPosition(aim.shot, distance, state);
    return aim;
}

// Hides the ball in play, throws the trajectory ball with the real throw's call and steps the
// world by hand with the real throw's physics steps (`stepAt(i)`: hand step i's length and the
// fixed time it ends at); `afterStep(i, before, after)` sees the ball's
// position around hand step i and returns false to stop. Everything moved is put back.
template <typename StepAt, typename AfterStep>
int AimingHelper::Run(RingPoint& ringPoint, const Aim& aim, float distance, float power, int steps, StepAt stepAt,
                      AfterStep afterStep) {
    EnsureTrajectoryBall();
    engine::Scene* scene = Object().GetScene();
    engine::PhysicsScene* physics = scene ? engine::PhysicsScene::Of(*scene) : nullptr;
    Ball* trajectory = _trajectoryBall.Get();
    if (!physics || !trajectory || !trajectory->Rigidbody()) return 0;
    engine::RigidBody* real = _ball.Get();
    engine::SceneObject* realObject = real ? &real->Object() : nullptr;
    const bool realShown = realObject && realObject->ActiveSelf();
    engine::RigidBody& body = *trajectory->Rigidbody();
    if (_effects) _effects->SaveVfxBallPosition();
    ringPoint.Reset(true, false);
    ringPoint.isPreComputing = true;
    ringPoint.simulationTime = static_cast<float>(GetTime().FixedTime());
    glm::vec3 before = aim.launch;
    const int taken = physics->RunAhead(
        steps,
        [&](int i) {
            // The ring point times what the step reports by the step's own time, as a real step.
            const HandStep step = stepAt(i);
            ringPoint.simulationTime = static_cast<float>(step.time);
            return step.length;
        },
        [&] {
            if (realShown) realObject->SetActive(false);
            trajectory->Object().SetActive(true);
            body.SetKinematic(false);
            Launch(body, aim.launch, aim.shot, distance, power);
            before = body.Position();
        },
        [&](int i) {
            const glm::vec3 after = body.Position();
            const bool more = afterStep(i, before, after);
            before = after;
            return more;
        });
    trajectory->Object().SetActive(false);
    if (realShown) realObject->SetActive(true);
    ringPoint.isPreComputing = false;
    if (_effects) _effects->LoadVfxBallPosition();
    return taken;
}

glm::vec3 AimingHelper::CalcAimPosition(const glm::vec3& worldDirection, float distance, MatchState state) const {
    if (state == MatchState::Shoot) {
        const engine::RigidBody* ball = _ball.Get();
        return ball ? ball->Object().GetTransform().Position() : _startAimPosition;
    }
    return _startAimPosition - worldDirection * _aimShiftMultiplier * distance;
}

void AimingHelper::ShowAim(const glm::vec3& direction, float distance, RingPoint& ringPoint, float power,
                           MatchState state) {
    const bool moving = ringPoint.IsMoving();
    if (!moving && glm::dot(direction, direction) < kNoAim) return;
    const bool isLeft = IsCameraLeft(ringPoint);
    if (checkMirroringAim || isLeft != _lastIsCameraLeft) CheckMirroringAim(isLeft, ringPoint, direction);
    _lastIsCameraLeft = isLeft;
    // A still hoop and a still finger draw the same line again: the last one stays.
    if (!moving && std::abs(_prevDirection.x - direction.x) < _trajectoryUpdateTrashHold &&
        std::abs(_prevDirection.y - direction.y) < _trajectoryUpdateTrashHold)
        return;
    _prevDirection = glm::vec2(direction);
    _prevDistance = distance;
    ApplyOpacity(distance);

    const Aim aim = AimFor(ringPoint, direction, distance, state);
    const int subSteps = _simulationSubSteps;
    const int n = (subSteps + 1) / 2;
    _linePoints.assign(static_cast<std::size_t>(_simulationSteps * n), aim.launch);
    glm::vec3 last = aim.launch, beforeLast = aim.launch;
    // Line point n*s + j/2 takes the ball after sub-step j of step s (later writes win), and point
    // n*s first takes it before the step: n points per step along the path.
    // The steps a release now would get. A moving hoop is drawn where it stands (its movers are
    // not advanced), and drawn again every frame as it moves on.
    ThrowClock clock(GetTime(), nullptr);
    Run(ringPoint, aim, distance, power, _simulationSteps * subSteps,
        [&](int) {
            const auto length = static_cast<float>(clock.NextStep());
            return HandStep{length, clock.FixedTime()};
        },
        [&](int i, const glm::vec3& before, const glm::vec3& after) {
            const int s = i / subSteps, j = i % subSteps;
            if (j == 0) _linePoints[static_cast<std::size_t>(n * s)] = before;
            _linePoints[static_cast<std::size_t>(n * s + j / 2)] = after;
            beforeLast = before;
            last = after;
            return true;
        });
    ringPoint.Reset(true, false);   // a goal seen while previewing is forgotten

    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetPoints(_linePoints);
    if (engine::SceneObject* end = _trajectoryEndPoint.Get()) {
        const glm::vec3 up = beforeLast - last;
        const float length = glm::length(up);
        const glm::vec3 axis = length > 1e-6f ? up / length : engine::kUp;
        const glm::vec3 forward = std::abs(glm::dot(axis, engine::kForward)) > 0.9999f ? engine::kRight : engine::kForward;
        end->GetTransform().SetPose(last, glm::quatLookAtLH(forward, axis));
    }
    ShowPreview(true);
}

PredictedThrow AimingHelper::Predict(RingPoint& ringPoint, const glm::vec3& direction, float distance, float power,
                                     MatchState state, const CinematicEffect* slowMotion, int releaseInFrames) {
    const Aim aim = AimFor(ringPoint, direction, distance, state);
    const std::optional<GoalType> previous = RingPoint::PreComputedGoal;
    // The ring point's own fail volumes decide a miss as they do for the real ball: the first of
    // a fail volume and a goal wins.
    std::vector<BallCollisionEnterTrigger*> failTriggers;
    CollectFailTriggers(ringPoint.Object(), failTriggers);
    bool failed = false;
    std::vector<engine::Subscription> listening;
    listening.reserve(failTriggers.size() + 4);
    for (BallCollisionEnterTrigger* trigger : failTriggers)
        listening.push_back(trigger->OnPreComputeBallCollisionEnter.Subscribe([&failed] {
            if (!RingPoint::PreComputedGoal) failed = true;
        }));

    // How long a goal off the rim rattled: its first contact and its goal, on the step clock.
    std::optional<float> firstContact, goalAt;
    bool rimFirst = false;
    if (Ring* ring = ringPoint.GetRing()) {
        listening.push_back(ring->OnPreComputeBallCollision.Subscribe([&] {
            if (firstContact) return;
            firstContact = ringPoint.simulationTime;
            rimFirst = true;
        }));
        listening.push_back(ring->OnPreComputeGoal.Subscribe([&] {
            if (!goalAt) goalAt = ringPoint.simulationTime;
        }));
    }
    if (RingBoard* board = ringPoint.GetRingBoard())
        listening.push_back(board->OnPreComputedBallCollision.Subscribe([&](const std::vector<std::string>&) {
            if (!firstContact) firstContact = ringPoint.simulationTime;
        }));

    // The steps the real throw will get: slowed from the frame its ball enters the cinematic's
    // trigger, when the throw is to be slowed.
    ThrowClock clock(GetTime(), slowMotion, std::max(0, releaseInFrames));
    CinematicSlowMotionTrigger* slowMotionTrigger = slowMotion ? slowMotion->SlowmotionTrigger() : nullptr;
    if (slowMotionTrigger && slowMotionTrigger->Object().ActiveInHierarchy())
        listening.push_back(slowMotionTrigger->OnPreComputeTrigger.Subscribe([&clock] { clock.EnterSlowMotion(); }));

    // The ball's fail timer, as the real ball runs it before each of its physics steps on the
    // step's time: armed at the throw (game time), the first step counts as moving, then
    // MIN_DELTA_MOV per step, MAX_STAY_TIME still, MAX_FAIL_TIME in all.
    const double armedAt = clock.ReleaseGameTime();
    const bool moving = ringPoint.IsMoving();
    // Step i's length is known before step i - 1's outcome is judged: the timer at step i looks
    // at what step i - 1 moved.
    auto nextStep = [&] { return static_cast<float>(clock.NextStep()); };
    float step = nextStep();
    double lastMoving = clock.FixedTime();
    bool timedOut = false;
    const int minimalSteps = _simulationSteps * _simulationSubSteps;
    const int flightSteps = static_cast<int>(std::ceil(Ball::MAX_FAIL_TIME / clock.ShortestStep())) + 2;
    const int maxSteps = std::max(minimalSteps + _preComputeAdditionalSteps * _simulationSubSteps, flightSteps);

    PredictedThrow result;
    result.steps = Run(ringPoint, aim, distance, power, maxSteps,
                       [&](int) {
                           // A moving hoop stands where its movers put it at the step's time, set
                           // right before the step as the real step sets it.
                           if (moving) ringPoint.SetFixedTime(static_cast<float>(clock.FixedTime()));
                           return HandStep{step, clock.FixedTime()};
                       },
                       [&](int i, const glm::vec3& before, const glm::vec3& after) {
                           result.end = after;
                           if (failed) return false;
                           if (i + 1 >= minimalSteps && RingPoint::PreComputedGoal) return false;
                           step = nextStep();
                           const double stepTime = clock.FixedTime();
                           if (glm::distance(after, before) > Ball::MIN_DELTA_MOV) lastMoving = stepTime;
                           if (stepTime - lastMoving > Ball::MAX_STAY_TIME || stepTime > armedAt + Ball::MAX_FAIL_TIME) {
                               timedOut = !RingPoint::PreComputedGoal;
                               return false;
                           }
                           return true;
                       });
    if (moving) ringPoint.SetFixedTime(static_cast<float>(GetTime().FixedTime()));
    if (failed || timedOut) RingPoint::PreComputedGoal.reset();
    result.goal = RingPoint::PreComputedGoal;
    result.miss = !result.goal && (failed || timedOut);
    result.slowed = clock.SlowedDown();
    if (result.goal && rimFirst && goalAt) result.rimRattle = *goalAt - *firstContact;
    ringPoint.Reset(false, false);
    RingPoint::PreComputedGoal = previous;
    return result;
}

void AimingHelper::PreComputeShoot(RingPoint& ringPoint, const glm::vec3& direction, float distance, float power,
                                   MatchState state, const CinematicEffect* slowMotion) {
    _precomputedPoints = 0;
    const bool isLeft = IsCameraLeft(ringPoint);
    _lastIsCameraLeft = isLeft;
    const PredictedThrow predicted = Predict(ringPoint, direction, distance, power, state, slowMotion);
    RingPoint::PreComputedGoal = predicted.goal;   // stays for the throw
    spdlog::info("PrecomputedGoalType: {}", Describe(predicted.goal));
    // The ball in play waits at the launch point, pulled back, for the throw.
    if (engine::RigidBody* body = _ball.Get())
        if (Ball* ball = body->Object().GetComponent<Ball>()) {
            const Aim aim = AimFor(ringPoint, direction, distance, state);
            ball->MoveTo(aim.launch, aim.rotation, true);
        }
}

void AimingHelper::Reset() {
    _prevDistance = 0.0f;
    checkMirroringAim = true;
    isMirroringAim = false;
    _prevDirection = glm::vec2(0.0f);
}

bool AimingHelper::ScreenPoint(const glm::vec3& world, glm::vec3& out) const {
    const engine::SceneCamera* sceneCamera = _camera.Get();
    if (!sceneCamera) return false;
    const engine::Camera camera = sceneCamera->ToCamera();
    const glm::vec4 clip = camera.Projection(_screenSize.x / _screenSize.y) * camera.View() * glm::vec4(world, 1.0f);
    if (std::abs(clip.w) < 1e-6f) return false;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    out = {(ndc.x * 0.5f + 0.5f) * _screenSize.x, (ndc.y * 0.5f + 0.5f) * _screenSize.y, clip.w};
    return true;
}

void AimingHelper::CheckMirroringAim(bool, RingPoint& ringPoint, const glm::vec3& direction) {
    if (glm::dot(direction, direction) < kNoAim) return;
    const engine::SceneObject* stand = ringPoint.BallStand();
    const RingBoard* board = ringPoint.GetRingBoard();
    glm::vec3 a{0.0f}, b{0.0f};
    if (!stand || !board || !ScreenPoint(stand->GetTransform().Position(), a) ||
        !ScreenPoint(board->GetTransform().Position(), b) || glm::length(b - a) < 1e-6f) {
        // Nothing to measure against: the aim is taken as drawn.
        isMirroringAim = false;
        checkMirroringAim = false;
        return;
    }
    const glm::vec3 toRing = (b - a) / glm::length(b - a);
    const float projection = glm::dot(direction, toRing);
    const float lengths = glm::length(direction) * glm::length(toRing);
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(direction, toRing) / lengths, -1.0f, 1.0f)));
    const bool autoMirroring = _profile && _profile->isAutoMirroring;
    isMirroringAim = autoMirroring && projection < 0.0f;
    spdlog::info("[Mirroring check] projection {} angle: {} direction: {} toRing {} result: {}", projection, angle,
                 Format(direction), Format(toRing), isMirroringAim);
    checkMirroringAim = false;
}

bool AimingHelper::IsCameraLeft(const RingPoint& ringPoint) {
    const engine::SceneObject* stand = ringPoint.BallStand();
    const engine::SceneObject* camera = ringPoint.CameraTemplate();
    if (!stand || !camera) return false;
    // An object's +x lies on the left of the picture seen along its forward axis (a render
    // camera's right is its object's -x), so a camera stand at positive local x is on the left.
    return stand->GetTransform().InverseTransformPoint(camera->GetTransform().Position()).x > 0.0f;
}

glm::vec3 AimingHelper::ShotDirection(const RingPoint& ringPoint, const glm::vec2& direction, bool isLeft,
                                      bool mirrored) {
    glm::vec3 local{0.0f, direction.y, direction.x};
    if (isLeft) local.z = -local.z;
    const engine::SceneObject* stand = ringPoint.BallStand();
    glm::vec3 world = stand ? stand->GetTransform().TransformDirection(local) : local;
    if (mirrored) world = -world;
    return world;
}

glm::quat AimingHelper::ShotRotation(const glm::vec3& worldDirection) {
    const float length = glm::length(worldDirection);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = worldDirection / length;
    // Straight up or down has no heading: look along it with the world's forward as up.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? engine::kForward : engine::kUp;
    return glm::quatLookAtLH(forward, up);
}

glm::vec3 AimingHelper::ShotImpulse(const glm::vec3& worldDirection, float distance, float power) {
    return ShotRotation(worldDirection) * engine::kForward * (distance * power + 0.3f * power);
}

void AimingHelper::Launch(engine::RigidBody& body, const glm::vec3& launch, const glm::vec3& worldDirection,
                          float distance, float power) {
    body.SetPosition(launch);
    body.SetRotation(ShotRotation(worldDirection));
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.AddForce(ShotImpulse(worldDirection, distance, power), engine::ForceMode::Impulse);
    body.AddTorque(BackSpin(worldDirection), engine::ForceMode::Impulse);
}

glm::vec3 AimingHelper::BackSpin(const glm::vec3& worldDirection) {
    const glm::vec3 across = glm::cross(worldDirection, engine::kUp);
    const float length = glm::length(across);
    return length < 1e-6f ? engine::kRight : across / length;
}
