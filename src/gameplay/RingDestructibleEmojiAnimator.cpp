/*
 * Turns two named switches into the scale and alpha of a bubble's labels. SetBool stores the
 * switches, Update moves _progress towards 1 or 0, and Apply maps that value to a look with a
 * separate formula for each direction. A change of direction midway continues from the current
 * _progress.
 */
#include "gameplay/RingDestructibleEmojiAnimator.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/Easing.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {

constexpr float kPopFromScale = 0.4f;    // a bubble starts this small and overshoots to full size
constexpr float kHideToScale = 0.8f;     // and shrinks to this while it fades away

}  // namespace

void RingDestructibleEmojiAnimator::Configure(const engine::JsonReader& fields) {
    // Written as a negated comparison so that a NaN is refused as well; Update divides by both
    // durations.
    if (fields.Optional("showSeconds", showSeconds) && !(showSeconds > 0.0f)) fields.FailAt("showSeconds", "must be above 0");
    if (fields.Optional("hideSeconds", hideSeconds) && !(hideSeconds > 0.0f)) fields.FailAt("hideSeconds", "must be above 0");
}

void RingDestructibleEmojiAnimator::Awake() {
    _labels.Collect(Object());
    Apply();
}

void RingDestructibleEmojiAnimator::SetBool(std::string_view name, bool value) {
    if (name == IsShow) {
        _isShow = value;
    } else if (name == Permanently) {
        _permanently = value;
    } else {
        spdlog::warn("[RingDestructible] the bubble of {} has no animator parameter \"{}\"", Object().Name(), name);
        return;
    }
    // While Permanently is set, a change to either switch jumps to the end state, so a caller who
    // wants a jump or an animation sets Permanently before IsShow.
    if (_permanently) {
        _progress = _isShow ? 1.0f : 0.0f;
        _labels.Collect(Object());
        Apply();
    }
}

bool RingDestructibleEmojiAnimator::GetBool(std::string_view name) const {
    if (name == IsShow) return _isShow;
    if (name == Permanently) return _permanently;
    return false;
}

void RingDestructibleEmojiAnimator::Update() {
    const float target = _isShow ? 1.0f : 0.0f;
    // The exact comparison works because the min and max below end on exactly 1 or 0.
    if (_progress == target) return;
    const auto dt = static_cast<float>(GetTime().RealDeltaTime());
    _progress = _isShow ? std::min(1.0f, _progress + dt / showSeconds) : std::max(0.0f, _progress - dt / hideSeconds);
    Apply();
}

void RingDestructibleEmojiAnimator::Apply() {
    // Showing pops (ease out back); hiding fades while shrinking a little.
    const float scale = _isShow ? kPopFromScale + (1.0f - kPopFromScale) * engine::Ease(engine::Easing::EaseOutBack, _progress)
                                : kHideToScale + (1.0f - kHideToScale) * _progress;
    // Full opacity comes at half progress when showing, while the scale is still settling. Hiding
    // is linear: at 0.5 the alpha is 0.5 and the scale 0.8 + 0.2 * 0.5 = 0.9.
    const float alpha = _isShow ? std::clamp(_progress * 2.0f, 0.0f, 1.0f) : _progress;
    _labels.Apply(scale, alpha);
}
