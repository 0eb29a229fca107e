#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Curve.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"
#include "gameplay/Goal.h"
#include "gameplay/MatchState.h"
#include "profile/Records.h"

class Ball;
class CinematicEffect;
class MatchEffects;
class RingPoint;

namespace engine {
class LineRenderer;
class RigidBody;
class SceneCamera;
class SceneObject;
}

// What a throw run ahead came to: a goal of some grade, or a miss (a fail volume entered first,
// or the ball's fail timer would have fired), or neither within the run.
struct PredictedThrow {
    std::optional<GoalType> goal;
    bool miss = false;
    int steps = 0;   // hand steps taken
    glm::vec3 end{0.0f};   // the ball after the last of them
    bool slowed = false;   // the ball reached the slow motion of the cinematic it was run with
    // For a goal whose first contact was the rim: seconds from that contact to the goal (how
    // long it rattled), which the lucky grade is decided by.
    std::optional<float> rimRattle;
};

// The aim's geometry, shared by the throw and by everything that predicts it: where the ball
// leaves from, in which direction, and whether the drag is mirrored (a drag toward the hoop
// throws like a pull back away from it, when the player's auto-mirroring is on).
//
// Aim directions are screen directions with y up (the input flips the screen's y-down axis).
//
// The preview (ShowAim, every frame of an aim) and the prediction (PreComputeShoot, right before
// the throw) run the throw ahead with the trajectory ball, a bare copy of the ball in play,
// through the physics run-ahead facility: every moving body is put back afterwards, so nothing
// the run touched (a swinging board, a falling miss copy) stays moved. Both place and push the
// trajectory ball with Launch, the same call the real throw uses, and step with the physics
// step the real throw will have (slow motion shortens it). The ball in play is hidden meanwhile,
// and the trajectory ball is hidden outside the runs, so neither is in the other's world.
//
// A prediction runs as long as the real ball may fly: until the outcome is known (a goal after
// the preview's length, a fail volume, the ball's fail timer) or the ball's flight limit.
class AimingHelper : public engine::Component {
public:
    // Strength at or below which a release cancels the throw.
    float MinimalDistanceToshowTrajectory() const { return _minimalDistanceToshowTrajectory; }
    const glm::vec3& StartAimPosition() const { return _startAimPosition; }
    // Points of a destructible hit in the last prediction.
    int PrecomputedPoints() const { return _precomputedPoints; }
    // A prediction's ball hit a destructible target worth `points` (the match scores it with its
    // own rules: the helper holds none). Every ring point's OnDestructiblePrecompute leads here.
    void OnDestructiblePrecompute(int points) { _precomputedPoints = points; }

    bool checkMirroringAim = true;   // the mirroring decision must be taken again
    bool isMirroringAim = false;     // the current aim is mirrored

    // The match hands over what the aim reads: the ball in play, the main camera with the
    // screen it draws on (screen units), and the profile (its auto-mirroring option).
    void SetBall(engine::RigidBody* ball);
    void SetView(const engine::SceneCamera* camera, glm::vec2 screenSize);
    void SetProfile(const profile::Profile* playerProfile) { _profile = playerProfile; }
    // The effects whose falling miss copy a run must leave as it was; null: none.
    void SetEffects(MatchEffects* effects) { _effects = effects; }

    void Initialize();
    // The ball in play becomes kinematic.
    void SetAimState();
    // The ball's rest position on its stand, at each ring point set-up.
    void SaveAimStartPosition();
    void DisableTrajectoryRenderer();
    // The launch point: in Shoot the ball where it is; otherwise the rest position pulled back
    // against the throw by `_aimShiftMultiplier` per unit of strength.
    glm::vec3 CalcAimPosition(const glm::vec3& worldDirection, float distance, MatchState state) const;
    void ShowAim(const glm::vec3& direction, float distance, RingPoint& ringPoint, float power, MatchState state);
    // `slowMotion`: the cinematic that will slow the throw down (switched on, attached to the
    // ring point, its time scale on), or null. With one, the run steps as the slowed throw will.
    void PreComputeShoot(RingPoint& ringPoint, const glm::vec3& direction, float distance, float power, MatchState state,
                         const CinematicEffect* slowMotion = nullptr);
    void Reset();
    // Runs the throw of aim (direction, distance) ahead and tells how it ends, leaving the world
    // and RingPoint::PreComputedGoal as they were. What the prediction and the bot both use.
    // `releaseInFrames`: the throw leaves that many frames from now (each as long as this one),
    // not now; a moving hoop is met where it will be then. A hand planning its throw ahead of
    // the release uses it.
    PredictedThrow Predict(RingPoint& ringPoint, const glm::vec3& direction, float distance, float power,
                           MatchState state, const CinematicEffect* slowMotion = nullptr, int releaseInFrames = 0);
    // The last preview's line points (world metres) and whether it is shown.
    const std::vector<glm::vec3>& PreviewPoints() const { return _linePoints; }
    bool PreviewShown() const { return _previewShown; }
    // The trajectory ball (hidden outside runs); null before Initialize.
    Ball* TrajectoryBall() const;
    // Decides isMirroringAim from the drag against the screen direction from the ball stand to
    // the board; logs the decision.
    void CheckMirroringAim(bool isLeft, RingPoint& ringPoint, const glm::vec3& direction);

    // --- The throw's geometry (one code path for the throw and its predictions) ----------------
    // True when the ring point's camera stand is on the left of its ball stand.
    static bool IsCameraLeft(const RingPoint& ringPoint);
    // The world direction of a throw for aim `direction` (screen, y up): (0, y, x) in the ball
    // stand's frame, its last component negated with the camera on the left, the whole negated
    // when mirrored. The ball stand's rotation sets the throw's plane.
    static glm::vec3 ShotDirection(const RingPoint& ringPoint, const glm::vec2& direction, bool isLeft, bool mirrored);
    // Looks along `worldDirection` with world up as up.
    static glm::quat ShotRotation(const glm::vec3& worldDirection);
    // The throw's impulse (N s): along the direction, (distance x power + 0.3 x power).
    static glm::vec3 ShotImpulse(const glm::vec3& worldDirection, float distance, float power);
    // One unit of back spin (N m s): about the horizontal axis across the throw, turning the
    // ball's top back toward the thrower.
    static glm::vec3 BackSpin(const glm::vec3& worldDirection);
    // Throws `body` from `launch` along `worldDirection`: pose, no motion left, impulse, back spin.
    static void Launch(engine::RigidBody& body, const glm::vec3& launch, const glm::vec3& worldDirection,
                       float distance, float power);

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;

private:
    struct Aim {
        glm::vec3 shot{0.0f};     // world direction of the throw
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 launch{0.0f};
    };
    Aim AimFor(const RingPoint& ringPoint, const glm::vec3& direction, float distance, MatchState state) const;
    // Makes the trajectory ball again when the ball in play is of another type (or has none).
    void EnsureTrajectoryBall();
    // One hand step: its length (s) and the fixed time (s) it ends at, the time a real step
    // would have.
    struct HandStep {
        float length = 0.0f;
        double time = 0.0;
    };
    // One run ahead of `steps` hand steps at most, hand step i being `stepAt(i)`;
    // `afterStep(i, before, after)` may stop it.
    template <typename StepAt, typename AfterStep>
    int Run(RingPoint& ringPoint, const Aim& aim, float distance, float power, int steps, StepAt stepAt,
            AfterStep afterStep);
    void ShowPreview(bool shown);
    void ApplyOpacity(float distance);

    // A world point on the main camera's screen: x, y in screen units from the bottom left, z
    // the depth in metres. None without a camera.
    bool ScreenPoint(const glm::vec3& world, glm::vec3& out) const;

    glm::vec3 _startAimPosition{0.0f};
    float _trajectoryUpdateTrashHold = 0.0005f;
    float _minimalDistanceToshowTrajectory = 0.1f;
    int _simulationSteps = 15;
    int _preComputeAdditionalSteps = 15;
    int _simulationSubSteps = 5;
    float _aimShiftMultiplier = 0.5f;
    float _prevDistance = 0.0f;
    glm::vec2 _prevDirection{0.0f};
    bool _lastIsCameraLeft = false;
    int _precomputedPoints = 0;

    engine::Ref<engine::RigidBody> _ball;
    engine::Ref<const engine::SceneCamera> _camera;
    glm::vec2 _screenSize{1280.0f, 720.0f};
    const profile::Profile* _profile = nullptr;
    MatchEffects* _effects = nullptr;
    engine::Ref<Ball> _trajectoryBall;
    engine::Ref<engine::LineRenderer> _lineRenderer;        // child "TrajectoryLine"
    engine::Ref<engine::SceneObject> _trajectoryEndPoint;   // child "TrajectoryEnd"
    std::vector<engine::GradientAlphaKey> _lineAlphaKeys;
    std::vector<engine::GradientColorKey> _lineColorKeys;
    engine::Curve _trajectoryAlphaByMinimalDistance = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<glm::vec3> _linePoints;
    bool _previewShown = false;
};
