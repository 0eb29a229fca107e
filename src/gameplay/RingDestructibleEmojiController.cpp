/*
 * Decides what a target's speech bubble says and when it teases. Activate sets a timer on game
 * time; Update then shows a tease, hides it after its show time and starts over, and does nothing
 * while the bubble is inactive or the match reports a shot. Show picks a random text of the wanted
 * type and opens the panel through the animator's two switches. LateUpdate keeps the bubble at its
 * initial offset from the parent.
 */
#include "gameplay/RingDestructibleEmojiController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/GlobalRandom.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "gameplay/RingDestructibleEmojiAnimator.h"
#include "gameplay/RingPointRules.h"

namespace {

// Text returns a reference, so the empty result needs a string that outlives the call.
const std::string kNoText;

const char* EmojiTypeName(RingDestructibleEmojiController::EmojiType type) {
    switch (type) {
        case RingDestructibleEmojiController::EmojiType::Negative: return "negative";
        case RingDestructibleEmojiController::EmojiType::Shock: return "shock";
        case RingDestructibleEmojiController::EmojiType::Tease: return "tease";
    }
    return "?";
}

}  // namespace

void RingDestructibleEmojiController::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("teaseTexts", _teaseTexts) || !fields.Optional("shockTexts", _shockTexts) ||
        !fields.Optional("negativeTexts", _negativeTexts))
        return;
    if (fields.Optional("teaseLoopDuration", _teaseLoopDuration) && !(_teaseLoopDuration > 0.0f))
        fields.FailAt("teaseLoopDuration", "must be above 0");
    if (fields.Optional("teaseShowTime", _teaseShowTime) && !(_teaseShowTime >= 0.0f))
        fields.FailAt("teaseShowTime", "must not be negative");
}

void RingDestructibleEmojiController::Awake() {
    engine::SceneObject& self = Object();
    _animator = self.GetComponent<RingDestructibleEmojiAnimator>();
    _textPanel = self.GetComponentInChildren<engine::WorldLabel>();
    if (!_animator || !_textPanel)
        spdlog::error("[RingDestructible] the bubble {} needs a WorldLabel and a RingDestructibleEmojiAnimator; it shows nothing",
                      self.Name());
    for (const EmojiType type : {EmojiType::Tease, EmojiType::Shock, EmojiType::Negative})
        if (Texts(type).empty()) spdlog::warn("[RingDestructible] the bubble {} has no {} texts", self.Name(), EmojiTypeName(type));
    // Read once here, before LateUpdate begins to overwrite the position it is taken from.
    _offset = GetTransform().LocalPosition();
}

double RingDestructibleEmojiController::Now() const { return GetTime().GameTime(); }

void RingDestructibleEmojiController::Activate() {
    _isActive = true;
    // Calling this again restarts the delay, which is how a full reset of the target postpones the
    // next tease.
    _teaseLoopTime = Now() + FirstTeaseDelay;
}

const std::vector<std::string>& RingDestructibleEmojiController::Texts(EmojiType type) const {
    switch (type) {
        case EmojiType::Negative: return _negativeTexts;
        case EmojiType::Shock: return _shockTexts;
        case EmojiType::Tease: break;
    }
    return _teaseTexts;
}

void RingDestructibleEmojiController::Show(EmojiType type) {
    const std::vector<std::string>& texts = Texts(type);
    if (texts.empty()) return;   // told at Awake
    const auto pick = static_cast<std::size_t>(engine::GlobalRandom::Range(0.0, static_cast<double>(texts.size())));
    // The cast drops the fraction, so with 3 texts a roll of 2.7 picks index 2; the min keeps a
    // roll of exactly 3.0 on index 2 too.
    if (engine::WorldLabel* label = _textPanel.Get()) label->label.text = texts[std::min(pick, texts.size() - 1)];
    ShowPanel(false);
}

void RingDestructibleEmojiController::ShowPanel(bool permanently) {
    RingDestructibleEmojiAnimator* animator = _animator.Get();
    if (!animator) return;
    // Goes first because the animator decides between a jump and an animation when IsShow changes.
    // After a permanent hide the old flag is still set, and in the other order this show would
    // jump.
    animator->SetBool(RingDestructibleEmojiAnimator::Permanently, permanently);
    animator->SetBool(RingDestructibleEmojiAnimator::IsShow, true);
}

void RingDestructibleEmojiController::HidePanel(bool permanently) {
    RingDestructibleEmojiAnimator* animator = _animator.Get();
    if (!animator) return;
    animator->SetBool(RingDestructibleEmojiAnimator::Permanently, permanently);
    animator->SetBool(RingDestructibleEmojiAnimator::IsShow, false);
}

const std::string& RingDestructibleEmojiController::Text() const {
    const engine::WorldLabel* label = _textPanel.Get();
    return label ? label->label.text : kNoText;
}

bool RingDestructibleEmojiController::IsShown() const {
    const RingDestructibleEmojiAnimator* animator = _animator.Get();
    // Reads the switch and not the progress, so it is already false while the bubble is still
    // fading out.
    return animator && animator->GetBool(RingDestructibleEmojiAnimator::IsShow);
}

void RingDestructibleEmojiController::Update() {
    // The timers are not shifted during a shot: a tease that came due meanwhile appears at the
    // first update afterwards, and a bubble left open is closed no earlier than that. Having no
    // match counts as not shooting.
    if (!_isActive || (_match && _match->IsShooting())) return;
    const double now = Now();
    if (now > _teaseLoopTime) {
        Show(EmojiType::Tease);
        // With a loop of 5 s and a show time of 2 s, a tease at 10 is hidden once the time passes
        // 12, and the next comes once it passes 15.
        _teaseLoopTime = now + _teaseLoopDuration;
        _teaseShowEndTime = now + _teaseShowTime;
    } else if (now > _teaseShowEndTime) {
        // Runs again on later updates, where it changes nothing if the bubble is already hidden.
        // It also closes shock and negative remarks, which set no end time of their own: one shown
        // after the last tease has ended goes at the next update outside a shot.
        HidePanel(false);
    }
}

void RingDestructibleEmojiController::LateUpdate() {
    // The offset is scaled by the parent but not rotated with it, so the bubble does not swing
    // around a tumbling target. An offset of (0, 1, 0) under a parent of scale 2 puts it 2 units
    // above in world space.
    if (const engine::SceneObject* target = Object().Parent())
        GetTransform().SetPosition(target->GetTransform().Position() + _offset * target->GetTransform().LossyScale());
}
