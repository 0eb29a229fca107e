#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "gameplay/MoveType.h"
#include "gameplay/RingMutatorPresets.h"

class RingBoard;
class RingPoint;
class RingTransparent;
struct RingPointMutatorParams;

namespace engine {
class SceneObject;
}

// Moves, hides and arms one ring point, as the level's roll for that ring says (SetParams).
//
//   motion   each physics step (RingPoint::SetFixedTime) the board stands where its curve puts
//            it at that step's time: a pure function of time, so the aiming helper can ask for
//            future steps. A moving board is a kinematic body moved through the step (the ball,
//            the net and the hoop's triggers follow it); a still one hangs on its hinge.
//   hiding   each frame while IsHiding() (RingPoint::Update) the fading parts (every
//            RingTransparent below the ring point) take the opacity of the hiding cycle.
//   walls    shown or hidden; rebuilt from a pristine copy whenever the ring point moves.
//   poles    only the pole of the ring's motion is shown.
//
// Template fields (paths below the ring point, all optional): "wallsContainer" (the walls
// object; a copy can only be kept of one that is a template instance), "ringPoleVertical",
// "ringPoleHorizontal", "ringPoleSwing" (array), "movingDistance" (m), "movingSpeed" (1),
// "tutorialGO".
class RingPointMutator : public engine::Component {
public:
    // Seconds of game time in one hiding cycle.
    static constexpr float kHidingCycle = RingHideMutatorPreset::hideLongDuration + RingHideMutatorPreset::hidedTime +
                                          RingHideMutatorPreset::showTime + RingHideMutatorPreset::showedTime;

    float movingDistance = 0.0f;  // m
    float movingSpeed = 1.0f;

    RingPointMutator();

    MoveType GetMoveType() const { return _moveType; }
    bool IsMoving() const { return _isMoving; }
    bool IsHiding() const { return _isHiding; }
    bool HaveWalls() const { return _wallsEnabled; }
    bool HaveDestructible() const { return _haveDestructible; }
    bool IsTutorial() const { return _isTutorial; }
    bool HidingActivated() const { return _hidingActivated; }

    // The presets and speed multipliers every ring of the street shares (else the defaults).
    // The multipliers are read now and each time the mutator is enabled.
    void SetSettings(std::shared_ptr<const RingMutatorSettings> settings);
    const RingMutatorSettings& Settings() const { return *_settings; }

    // Applies one ring's roll: motion, hiding, walls, bonus, poles and tutorial.
    void SetParams(const RingPointMutatorParams& parameters, RingPoint& ringPoint);

    // --- Motion (physics step; `fixedTime` in seconds of fixed time)
    void CallMutatorsFixedUpdate(float fixedTime, RingPoint& ringPoint);
    void CallMutatorsMoving(float fixedTime, RingPoint& ringPoint);
    // The board's local position at `fixedTime` for the ring's motion (its rest pose when still).
    glm::vec3 BoardLocalPositionAt(float fixedTime) const;
    void SetMoving(MoveType moveType);

    // --- Hiding (frame step; `time` in seconds of game time)
    void CallMutatorsUpdate(float time, RingPoint& ringPoint);
    void CallMutatorsHide(float time);
    void SetHiding(bool state);
    // The player aims at this hoop: it fades out and cycles.
    void ActivateHiding();
    // The ball is on its way: the hoop fades in at once and stays.
    void DeactivateHiding();
    float HideStartTime() const { return _hideStartTime; }

    // --- Walls, poles, tutorial
    void SetWallsState(bool state);
    void FixJoints();
    engine::SceneObject* Walls() const { return _wallsContainer.Get(); }
    engine::SceneObject* CachedWalls() const { return _cachedJoints.Get(); }
    void ResetRingPoles();
    void SetTutorial(bool state);
    void ResetTutorial();

    // --- Destructible targets: what the ring was given, for the targets' controller.
    void SetDestructible(bool state, int randValue);
    // The ring point became current.
    void Activate();
    void ResetDestructibles(bool fullReset);
    void OnReturnToPool();
    int DestructibleRandomValue() const { return _destructibleRandomValue; }
    bool DestructiblesActivated() const { return _destructiblesActivated; }
    bool DestructiblesInPool() const { return _destructiblesInPool; }
    bool LastDestructiblesResetWasFull() const { return _lastDestructiblesResetFull; }

    float FixedTimeDisplacement() const { return _fixedTimeDisplacement; }
    void SetFixedTimeDisplacement(float seconds) { _fixedTimeDisplacement = seconds; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    RingPoint* Station() const;
    RingBoard* Board() const;
    void ReadSpeedMultipliers();
    float SpeedCoefficient() const;
    void ApplyBoardBody();
    void SetOpacity(float opacity);
    void CollectTransparentParts();
    engine::SceneObject* FindConfigured(const std::string& path, const char* field) const;

    std::shared_ptr<const RingMutatorSettings> _settings;

    // Template paths.
    std::string _wallsPath;
    std::string _poleVerticalPath;
    std::string _poleHorizontalPath;
    std::vector<std::string> _poleSwingPaths;
    std::string _tutorialPath;

    engine::Ref<RingPoint> _ringPoint;
    engine::Ref<engine::SceneObject> _wallsContainer;
    engine::Ref<engine::SceneObject> _cachedJoints;  // pristine copy of the walls, always inactive
    engine::Ref<engine::SceneObject> ringPoleVertical;
    engine::Ref<engine::SceneObject> ringPoleHorizontal;
    std::vector<engine::Ref<engine::SceneObject>> ringPoleSwing;
    engine::Ref<engine::SceneObject> _tutorialGO;
    std::vector<engine::Ref<RingTransparent>> _transparentParts;

    MoveType _moveType = MoveType::None;
    bool _isMoving = false;
    bool _isHiding = false;
    bool _isTutorial = false;
    bool _wallsEnabled = false;
    bool _hidingActivated = false;
    float _fixedTimeDisplacement = 0.0f;  // s, drawn at creation
    float _hideStartTime = 0.0f;          // s of game time
    float _cachedVerticalSpeedCoef = 1.0f;
    float _cachedHorizontalSpeedCoef = 1.0f;
    float _cachedSwingSpeedCoef = 1.0f;
    glm::vec3 _cachedPosition{0.0f};
    int index = 0;  // running number of rebuilt walls

    bool _haveDestructible = false;
    int _destructibleRandomValue = 0;
    bool _destructiblesActivated = false;
    bool _destructiblesInPool = false;
    bool _lastDestructiblesResetFull = false;
};
