#include "gameplay/PlayerInput.h"

#include <glm/geometric.hpp>

#include "engine/assets/JsonReader.h"
#include "gameplay/AimingHelper.h"

namespace {

// The strength at full pull: 0.59 x 2.54 x 0.8 (about 1.19888).
constexpr float kStrengthScale = 0.59f * 2.54f * 0.8f;
constexpr float kNoDrag = 0.001f;   // px

}  // namespace

void PlayerInput::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("radiusCM", radiusCM) || !fields.Optional("trashHold", _trashHold) ||
        !fields.Optional("distanceCurve", _distanceCurve) || !fields.Optional("sidewaysGain", _sidewaysGain))
        return;
    if (!(radiusCM > 0.0f)) fields.FailAt("radiusCM", "must be above 0");
    if (!(_sidewaysGain > 0.0f && _sidewaysGain <= 1.0f)) fields.FailAt("sidewaysGain", "must be above 0 and at most 1");
}

// The default 1.5 cm becomes about 0.59 inch; a later change of radiusCM does not reach the
// strength.
void PlayerInput::Awake() { _radiusInch = radiusCM * CmToInch; }

void PlayerInput::TakeDpi(const engine::PointerEvent& event) { _dpi = engine::ScreenMetrics::UsableDpi(event.dpi); }

void PlayerInput::OnPointerDown(const engine::PointerEvent& event) {
    if (!_target) return;
    TakeDpi(event);
    _target->dragStartPosition = event.position;
    _target->showAim = true;
    if (_target->GameState() == MatchState::Pause) _target->Play();
}

void PlayerInput::OnBeginDrag(const engine::PointerEvent& event) {
    if (!_target) return;
    TakeDpi(event);
    _target->dragStartPosition = event.pressPosition;
    if (_target->GameState() == MatchState::Pause) _target->Play();
    _target->direction = glm::vec2(0.0f);
    if (AimingHelper* aim = _target->AimHelper()) aim->checkMirroringAim = true;
    _startPosition = event.pressPosition;
}

void PlayerInput::OnDrag(const engine::PointerEvent& event) {
    if (!_target || !_target->showAim) return;
    TakeDpi(event);
    _startPosition = event.pressPosition;
    const Aim aim = AimForPull(event.pressPosition - event.position, _dpi);
    if (aim.direction == glm::vec2(0.0f)) return;
    _target->direction = aim.direction;
    _target->distance = aim.strength;
}

PlayerInput::Aim PlayerInput::AimForPull(glm::vec2 pulled, float dpi) const {
    // The pull back, turned to y up (screen units run down).
    const glm::vec2 d{pulled.x, -pulled.y};
    const float length = glm::length(d);
    if (length < kNoDrag) return {};
    const glm::vec2 heading{d.x * _sidewaysGain, d.y};
    return {heading / glm::length(heading), StrengthForPull(length, dpi)};
}

float PlayerInput::StrengthForPull(float length, float dpi) const {
    dpi = engine::ScreenMetrics::UsableDpi(dpi);
    length = glm::min(length, _radiusInch * dpi);
    if (length <= _trashHold) return 0.0f;
    // At 96 dpi full pull is about 56.7 px, so a pull of 28.35 px gives t = 0.5.
    const float t = (length / dpi) / _radiusInch;
    return _distanceCurve.Evaluate(t) * kStrengthScale;
}

void PlayerInput::OnPointerUp(const engine::PointerEvent&) {
    if (!_target) return;
    // Must come before the reset, or the shot would find a strength of 0.
    _target->Shoot();
    _target->distance = 0.0f;
    _target->showAim = false;
}
