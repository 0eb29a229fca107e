#include "gameplay/CinematicEffect.h"

#include <algorithm>

#include <glm/common.hpp>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "gameplay/CinematicSlowMotionTrigger.h"

namespace {

// A key at or below 0 would stop game time inside the window, and the window, measured in game
// time, would then never end.
bool KeysAbove0(const engine::Curve& curve) {
    return std::all_of(curve.Keys().begin(), curve.Keys().end(), [](const engine::Keyframe& key) { return key.value > 0.0f; });
}

}  // namespace

void CinematicEffect::Configure(const engine::JsonReader& fields) {
    // A read that returns false ends the method here, so the range checks below run only when
    // every read succeeded.
    if (!fields.Optional("lookAtBallSpeed", _lookAtBallSpeed) || !fields.Optional("pathSpeed", _pathSpeed) ||
        !fields.Optional("slowMotionTime", _slowMotionTime) ||
        !fields.Optional("additionalTimeAfterGoal", _additionalTimeAfterGoal) ||
        !fields.Optional("timeScaleCurve", _timeScaleCurve) || !fields.Optional("fixedTimeScaleCurve", _fixedTimeScaleCurve))
        return;
    // Written as a negated comparison so that NaN is refused too. Update divides by the window's
    // length, so it must not be 0.
    if (!(_slowMotionTime > 0.0f)) fields.FailAt("slowMotionTime", "must be above 0");
    else if (_lookAtBallSpeed < 0.0f || _pathSpeed < 0.0f) fields.FailAt("pathSpeed", "speeds must not be negative");
    else if (_additionalTimeAfterGoal < 0.0f) fields.FailAt("additionalTimeAfterGoal", "must not be negative");
    else if (!KeysAbove0(_timeScaleCurve)) fields.FailAt("timeScaleCurve", "every key must be above 0");
    else if (!KeysAbove0(_fixedTimeScaleCurve)) fields.FailAt("fixedTimeScaleCurve", "every key must be above 0");
}

void CinematicEffect::Awake() {
    engine::SceneObject& self = Object();
    _camera = self.Find("VirtualCamera");
    _virtualPoint = self.Find("VirtualPoint");
    if (engine::SceneObject* left = self.Find("PathLeft")) _pathLeft = left->GetComponent<CinematicDollyTrack>();
    if (engine::SceneObject* right = self.Find("PathRight")) _pathRight = right->GetComponent<CinematicDollyTrack>();
    if (engine::SceneObject* trigger = self.Find("SlowMotionTrigger"))
        _slowmotionTrigger = trigger->GetComponent<CinematicSlowMotionTrigger>();
    if (!_camera || !_virtualPoint || !_pathLeft || !_pathRight || !_slowmotionTrigger)
        spdlog::error("[CinematicEffect] {} needs VirtualCamera, VirtualPoint, PathLeft, PathRight and SlowMotionTrigger; "
                      "what is missing does nothing",
                      self.Name());
    if (CinematicSlowMotionTrigger* trigger = _slowmotionTrigger.Get()) {
        _triggerSubscription = trigger->OnTrigger.Subscribe([this] { OnSlowMotion(); });
        trigger->SetMatch(_match);   // the match may have been handed over before this woke
    }
    if (engine::SceneObject* point = _virtualPoint.Get()) _virtualPointDefaultLocalPosition = point->GetTransform().LocalPosition();
    if (engine::SceneObject* camera = _camera.Get()) {
        _cameraDefaultLocalPosition = camera->GetTransform().LocalPosition();
        _cameraDefaultLocalRotation = camera->GetTransform().LocalRotation();
    }
    // Taken as the normal step for the rest of this object's life, so it must be read while no
    // slow motion is running. Both the curve factor and the restore build on it.
    _fixedDeltaTimeNormal = GetTime().FixedDeltaTime();
    _dolly.path = _pathRight;
    // Comes after the rest poses are recorded; the camera and trigger then stay off until a caller
    // switches them on.
    SetActive(false);
}

// The match is kept as a plain pointer, not a Ref, so it has to be replaced or set to null before
// the match goes away.
void CinematicEffect::SetMatch(const RingPointMatch* match) {
    _match = match;
    if (CinematicSlowMotionTrigger* trigger = _slowmotionTrigger.Get()) trigger->SetMatch(match);
}

void CinematicEffect::SetMainCamera(engine::SceneCamera* camera) { _mainCamera = camera; }

void CinematicEffect::SetActive(bool state) {
    if (engine::SceneObject* camera = _camera.Get()) camera->SetActive(state);
    if (CinematicSlowMotionTrigger* trigger = _slowmotionTrigger.Get()) trigger->Object().SetActive(state);
}

void CinematicEffect::Play(engine::SceneObject* lookAt, bool isLeft, bool isTimeScale) {
    _dolly.path = isLeft ? _pathLeft : _pathRight;
    // Each shot starts from the same look-at point, not from where the last one drifted to.
    if (engine::SceneObject* point = _virtualPoint.Get()) point->GetTransform().SetLocalPosition(_virtualPointDefaultLocalPosition);
    _lookAt = lookAt;
    _dolly.position = 0.0f;
    _isTimeScale = isTimeScale;
    _isPlay = true;
    // Puts the camera at the start of the track at once, without waiting for the next Update.
    PlaceCamera();
}

void CinematicEffect::Stop(bool) {
    _isPlay = false;
    if (engine::SceneObject* point = _virtualPoint.Get()) point->GetTransform().SetLocalPosition(_virtualPointDefaultLocalPosition);
    _dolly.position = 0.0f;
    _isSlowMotion = false;
    _lookAt.Reset();
    if (engine::SceneObject* camera = _camera.Get()) {
        camera->GetTransform().SetLocalPosition(_cameraDefaultLocalPosition);
        camera->GetTransform().SetLocalRotation(_cameraDefaultLocalRotation);
    }
    // Stopping gives the player normal time back: the scale 1 and the normal physics step, not
    // the curve's first key and whatever step the window left behind.
    RestoreClocks();
}

void CinematicEffect::RestoreClocks() {
    // Without this test, stopping a shot that never slowed time would overwrite a time scale set
    // elsewhere.
    if (!_changedClocks) return;
    GetTime().SetTimeScale(1.0);
    GetTime().SetFixedDeltaTime(_fixedDeltaTimeNormal);
    _changedClocks = false;
}

void CinematicEffect::OnSlowMotion() {
    // Only the first entry opens the window; a ball entering again must not restart it. Entered at
    // 10 s with a window of 2 s, it ends at 12 s.
    if (_isSlowMotion) return;
    _isSlowMotion = true;
    _slowMotionStartTime = GetTime().GameTime();
    _slowMotionEndTime = _slowMotionStartTime + _slowMotionTime;
}

void CinematicEffect::Update() {
    if (!_isPlay) return;
    engine::Time& time = GetTime();
    const auto dt = static_cast<float>(time.DeltaTime());
    if (engine::SceneObject* point = _virtualPoint.Get(); point && _lookAt) {
        const glm::vec3 from = point->GetTransform().Position();
        const glm::vec3 ball = _lookAt.Get()->GetTransform().Position();
        // Covers a share of the remaining distance each frame: a frame of 0.1 s at speed 2 moves
        // the point 20% of the way. The clamp keeps a long frame from overshooting the ball.
        point->GetTransform().SetPosition(glm::mix(from, ball, std::clamp(dt * _lookAtBallSpeed, 0.0f, 1.0f)));
    }
    // Grows without a limit here; the track's Evaluate holds it at the last waypoint.
    _dolly.position += _pathSpeed * dt;
    PlaceCamera();
    if (_isSlowMotion && _isTimeScale) {
        // Progress through the window: from 10 s to 12 s, game time 11 s gives 0.5. Past the end
        // it stays at 1, so the curves' final values hold until Stop.
        const auto p = static_cast<float>(
            std::clamp((time.GameTime() - _slowMotionStartTime) / (_slowMotionEndTime - _slowMotionStartTime), 0.0, 1.0));
        time.SetTimeScale(std::max(0.0f, _timeScaleCurve.Evaluate(p)));
        // The factor applies to the recorded normal step, not the current one, so it does not
        // compound from frame to frame: 0.5 of 0.02 s is 0.01 s every time.
        const double step = static_cast<double>(_fixedTimeScaleCurve.Evaluate(p)) * _fixedDeltaTimeNormal;
        if (step > 0.0) time.SetFixedDeltaTime(step);
        _changedClocks = true;
    }
}

void CinematicEffect::TurnTo(engine::SceneObject* lookAt) {
    if (_isPlay) _lookAt = lookAt;
}

void CinematicEffect::PlaceCamera() {
    engine::SceneObject* camera = _camera.Get();
    const CinematicDollyTrack* path = _dolly.path.Get();
    if (!camera || !path) return;
    // Position first, since the look direction is taken from where the camera now stands.
    camera->GetTransform().SetPosition(path->Evaluate(_dolly.position));
    if (const engine::SceneObject* point = _virtualPoint.Get()) camera->GetTransform().LookAt(point->GetTransform().Position());
}

void CinematicEffect::LateUpdate() {
    engine::SceneObject* camera = _camera.Get();
    engine::SceneCamera* main = _mainCamera.Get();
    // With the virtual camera switched off, the main camera's pose is left to others.
    if (!camera || !main || !camera->ActiveInHierarchy()) return;
    const engine::Transform& pose = camera->GetTransform();
    main->GetTransform().SetPose(pose.Position(), pose.Rotation());
}

void CinematicEffect::CameraRestPose(glm::vec3& position, glm::quat& rotation) const {
    const engine::Transform& self = GetTransform();
    // Built from the recorded local pose, not the camera's present one, so the answer is right in
    // the middle of a shot too.
    position = self.TransformPoint(_cameraDefaultLocalPosition);
    rotation = self.Rotation() * _cameraDefaultLocalRotation;
}

void CinematicEffect::OnDestroy() {
    GetTime().SetTimeScale(1.0);
    if (_changedClocks) GetTime().SetFixedDeltaTime(_fixedDeltaTimeNormal);
}
