#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Curve.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "gameplay/CinematicDollyTrack.h"

class CinematicSlowMotionTrigger;
class RingPointMatch;

namespace engine {
class SceneCamera;
class SceneObject;
}

// The cinematic camera of chosen throws. Attached to one ring point at a time (the ring point
// sets its pose and has its trigger follow the board); the match controller switches it on,
// plays it with the ball and stops it.
//
//   idle --Play--> playing: the virtual camera rides its dolly track looking at a point that
//                  drifts toward the ball
//        --the ball enters the trigger--> slow motion: game time and the physics step follow
//                  their curves over the slow-motion window (game time)
//        --Stop--> idle: normal time and the normal physics step, if it had changed them
//
// While switched on (SetActive) the virtual camera drives the main camera, after every Update.
//
// Children it finds when it wakes: "VirtualCamera" (the virtual camera: a plain object whose pose
// the main camera takes), "VirtualPoint" (what it looks at), "PathLeft" and "PathRight"
// (CinematicDollyTrack, used when the player's camera is on the left or the right) and
// "SlowMotionTrigger" (CinematicSlowMotionTrigger). Template fields: "lookAtBallSpeed" (1/s),
// "pathSpeed" (track positions per second of game time), "slowMotionTime" (s of game time),
// "additionalTimeAfterGoal" (s), "timeScaleCurve" and "fixedTimeScaleCurve" (over the window,
// 0..1: the game-time scale and the factor of the normal physics step).
class CinematicEffect final : public engine::Component {
public:
    void Play(engine::SceneObject* lookAt, bool isLeft, bool isTimeScale);
    // From now on the look-at point drifts toward `lookAt` instead (the hoop, once the ball is in).
    void TurnTo(engine::SceneObject* lookAt);
    // `disableCamera` is kept for its callers; switching the camera is SetActive's business.
    void Stop(bool disableCamera);
    // The virtual camera and the slow-motion trigger together.
    void SetActive(bool state);

    // The match whose thrown ball the trigger watches, and the camera the virtual camera drives.
    void SetMatch(const RingPointMatch* match);
    void SetMainCamera(engine::SceneCamera* camera);

    engine::SceneObject* Camera() const { return _camera.Get(); }
    CinematicSlowMotionTrigger* SlowmotionTrigger() const { return _slowmotionTrigger.Get(); }
    bool IsPlay() const { return _isPlay; }
    bool IsSlowMotion() const { return _isSlowMotion; }
    float AdditionalTimaAfterGoal() const { return _additionalTimeAfterGoal; }
    float SlowMotionTime() const { return _slowMotionTime; }
    const engine::Curve& TimeScaleCurve() const { return _timeScaleCurve; }
    const engine::Curve& FixedTimeScaleCurve() const { return _fixedTimeScaleCurve; }
    double FixedDeltaTimeNormal() const { return _fixedDeltaTimeNormal; }
    const CinematicDolly& Dolly() const { return _dolly; }
    // Where the virtual camera rests when no shot is played: the pose the effect took from the
    // camera stand it was attached at.
    void CameraRestPose(glm::vec3& position, glm::quat& rotation) const;

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnSlowMotion();
    void PlaceCamera();
    void RestoreClocks();

    // Set in the template.
    float _lookAtBallSpeed = 2.0f;
    float _pathSpeed = 1.0f;
    float _slowMotionTime = 2.0f;            // s of game time
    float _additionalTimeAfterGoal = 2.0f;   // s of game time
    engine::Curve _timeScaleCurve = engine::Curve::Constant(1.0f);
    engine::Curve _fixedTimeScaleCurve = engine::Curve::Constant(1.0f);

    // Found when it wakes.
    engine::Ref<engine::SceneObject> _camera;
    engine::Ref<engine::SceneObject> _virtualPoint;
    engine::Ref<CinematicDollyTrack> _pathLeft;
    engine::Ref<CinematicDollyTrack> _pathRight;
    engine::Ref<CinematicSlowMotionTrigger> _slowmotionTrigger;
    engine::Subscription _triggerSubscription;
    engine::Ref<engine::SceneCamera> _mainCamera;
    const RingPointMatch* _match = nullptr;
    glm::vec3 _virtualPointDefaultLocalPosition{0.0f};
    glm::vec3 _cameraDefaultLocalPosition{0.0f};
    glm::quat _cameraDefaultLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    double _fixedDeltaTimeNormal = 0.02;   // s, the physics step when it woke

    // The play.
    CinematicDolly _dolly;
    engine::Ref<engine::SceneObject> _lookAt;
    bool _isPlay = false;
    bool _isSlowMotion = false;
    bool _isTimeScale = true;
    bool _changedClocks = false;     // this play's slow motion has set the time scale or the step
    double _slowMotionStartTime = 0.0;   // s of game time
    double _slowMotionEndTime = 0.0;
};
