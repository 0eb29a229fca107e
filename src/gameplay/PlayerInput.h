#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Curve.h"
#include "engine/input/InputListener.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "gameplay/MatchState.h"

class AimingHelper;

// The match controller as the shot input drives it: the aim it writes and the calls it makes.
class ShotInputTarget {
public:
    glm::vec2 dragStartPosition{0.0f};   // screen units, where the finger went down
    glm::vec2 direction{0.0f};           // unit aim direction, screen axes with y up
    float distance = 0.0f;               // aim strength; 0 while the finger is up
    bool showAim = false;                // the finger is down and aiming

    virtual MatchState GameState() const = 0;
    virtual void Play() = 0;
    // Throws, or cancels an aim that is too short.
    virtual void Shoot() = 0;
    virtual AimingHelper* AimHelper() const = 0;

protected:
    ~ShotInputTarget() = default;
};

// The shot input on the play area: the player pulls back from where the finger went down and
// lets go. The pull-back vector (press - finger, y up) is the aim direction; its length on the
// screen, up to `radiusCM`, is the strength through `_distanceCurve`. Releasing throws.
//
//   event        writes                                           calls
//   down         dragStartPosition, showAim                       Play() in Pause
//   begin drag   dragStartPosition, direction = 0                 Play() in Pause
//   drag         direction, distance (only while showAim)
//   up           distance = 0, showAim = false (after the call)   Shoot()
//
// A mouse moves by whole pixels, and a hoop a street away is a degree or two wide: the sideways
// part of the pull may count for less than the pull back ("sidewaysGain" < 1), so a pixel
// across turns the throw less. The strength is the whole pull's.
//
// Template fields: "radiusCM" (default 1.5), "trashHold" (px, 0.01), "distanceCurve",
// "sidewaysGain" (default 1: the direction is the pull's own).
class PlayerInput : public engine::Component, public engine::InputListener {
public:
    static constexpr float CmToInch = 0.393701f;
    static constexpr float InchToCm = 2.54f;

    float radiusCM = 1.5f;

    void SetTarget(ShotInputTarget* target) { _target = target; }
    // What a drag does, for whoever plans or measures one (the throwing bot, the aim report):
    // the aim of a finger `pulled` = press - finger (screen units, y down) on a screen of `dpi`.
    // No aim (strength and direction 0) for a pull too short to have a direction.
    struct Aim {
        glm::vec2 direction{0.0f};   // unit, screen axes with y up
        float strength = 0.0f;
    };
    Aim AimForPull(glm::vec2 pulled, float dpi) const;
    // The strength a pull of `length` screen units gives, and the pull that gives full strength.
    float StrengthForPull(float length, float dpi) const;
    float FullStrengthPull(float dpi) const { return _radiusInch * engine::ScreenMetrics::UsableDpi(dpi); }
    float SidewaysGain() const { return _sidewaysGain; }

    void Configure(const engine::JsonReader& fields) override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    void TakeDpi(const engine::PointerEvent& event);

    ShotInputTarget* _target = nullptr;
    float _trashHold = 0.01f;
    float _sidewaysGain = 1.0f;
    // Strength grows a little slower than the pull at first, for fine soft throws.
    engine::Curve _distanceCurve{std::vector<engine::Keyframe>{{0.0f, 0.0f, 0.0f, 0.6f}, {1.0f, 1.0f, 1.3f, 0.0f}}};
    float _dpi = 96.0f;
    float _radiusInch = 1.5f * CmToInch;
    glm::vec2 _startPosition{0.0f};
};
