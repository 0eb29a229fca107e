#include "gameplay/AimingHelper.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPoint.h"

namespace {

constexpr float kNoAim = 0.001f;   // squared aim lengths below this are no aim at all

std::string Format(const glm::vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

void AimingHelper::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("minimalDistanceToshowTrajectory", _minimalDistanceToshowTrajectory) ||
        !fields.Optional("trajectoryUpdateTrashHold", _trajectoryUpdateTrashHold) ||
        !fields.Optional("simulationSteps", _simulationSteps) ||
        !fields.Optional("preComputeAdditionalSteps", _preComputeAdditionalSteps) ||
        !fields.Optional("simulationSubSteps", _simulationSubSteps) ||
        !fields.Optional("aimShiftMultiplier", _aimShiftMultiplier))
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

void AimingHelper::Initialize() {
    // The trajectory ball and the preview line come with the trajectory preview.
    _prevDistance = 0.0f;
    _prevDirection = glm::vec2(0.0f);
}

void AimingHelper::SetAimState() {
    if (engine::RigidBody* ball = _ball.Get()) ball->SetKinematic(true);
}

void AimingHelper::SaveAimStartPosition() {
    if (engine::RigidBody* ball = _ball.Get()) _startAimPosition = ball->Object().GetTransform().Position();
}

void AimingHelper::DisableTrajectoryRenderer() {}

glm::vec3 AimingHelper::CalcAimPosition(const glm::vec3& worldDirection, float distance, MatchState state) const {
    if (state == MatchState::Shoot) {
        const engine::RigidBody* ball = _ball.Get();
        return ball ? ball->Object().GetTransform().Position() : _startAimPosition;
    }
    return _startAimPosition - worldDirection * _aimShiftMultiplier * distance;
}

void AimingHelper::ShowAim(const glm::vec3& direction, float, RingPoint& ringPoint, float, MatchState) {
    if (!ringPoint.IsMoving() && glm::dot(direction, direction) < kNoAim) return;
    const bool isLeft = IsCameraLeft(ringPoint);
    if (checkMirroringAim || isLeft != _lastIsCameraLeft) CheckMirroringAim(isLeft, ringPoint, direction);
    _lastIsCameraLeft = isLeft;
}

void AimingHelper::PreComputeShoot(RingPoint&, const glm::vec3&, float, float, MatchState) {
    _precomputedPoints = 0;
    if (!_reportedNoPrediction) {
        spdlog::info("[AimingHelper] throws are not predicted yet; every throw plays without a cinematic");
        _reportedNoPrediction = true;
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

glm::vec3 AimingHelper::BackSpin(const glm::vec3& worldDirection) {
    const glm::vec3 across = glm::cross(worldDirection, engine::kUp);
    const float length = glm::length(across);
    return length < 1e-6f ? engine::kRight : across / length;
}
