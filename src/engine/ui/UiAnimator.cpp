/*
 * Keeps a list of flags and moves each one's progress linearly between 0 and 1. Easing comes
 * later, when PopLook or SlideLook turns that progress into a scale, offset and opacity. SetBool
 * chooses the end to run to, Advance does the moving, and a ShowHideScope holds the resulting look
 * as a transform for as long as it lives.
 */
#include "engine/ui/UiAnimator.h"

#include "engine/core/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
void UiAnimator::SetBool(AnimatorParameter parameter, bool value) {
    // A new flag starts at progress 0, so one first set to true tweens in from hidden, while one
    // first set to false is already at its end.
    if (Flag* flag = Find(parameter)) flag->value = value;
    else _flags.push_back({parameter, value, 0.0f});
    if (GetBool(kPermanently)) JumpToEnds();
}

bool UiAnimator::GetBool(AnimatorParameter parameter) const {
    const Flag* flag = Find(parameter);
    return flag && flag->value;
}

void UiAnimator::Advance(float realSeconds) {
    if (GetBool(kPermanently)) {
        JumpToEnds();
        return;
    }
    const float dt = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
    for (Flag& flag : _flags) {
        const float seconds = flag.value ? _definition.showSeconds : _definition.hideSeconds;
        // A duration of zero or less finishes in one step. With showSeconds at 0.25, a frame of
        // 0.05 s adds 0.2.
        const float step = seconds > 0.0f ? dt / seconds : 1.0f;
        flag.progress = flag.value ? std::min(1.0f, flag.progress + step) : std::max(0.0f, flag.progress - step);
        // Frame steps rarely add up exactly; a tween within rounding of its end has ended.
        constexpr float kEnd = 1e-4f;
        if (flag.progress < kEnd) flag.progress = 0.0f;
        if (flag.progress > 1.0f - kEnd) flag.progress = 1.0f;
    }
}

float UiAnimator::Progress(AnimatorParameter parameter) const {
    const Flag* flag = Find(parameter);
    return flag ? flag->progress : 0.0f;
}

bool UiAnimator::Animating() const {
    return std::any_of(_flags.begin(), _flags.end(),
                       [](const Flag& f) { return f.progress != (f.value ? 1.0f : 0.0f); });
}

UiAnimator::Flag* UiAnimator::Find(AnimatorParameter parameter) {
    for (Flag& flag : _flags) {
        if (flag.id == parameter) return &flag;
    }
    return nullptr;
}

const UiAnimator::Flag* UiAnimator::Find(AnimatorParameter parameter) const {
    return const_cast<UiAnimator*>(this)->Find(parameter);
}

void UiAnimator::JumpToEnds() {
    for (Flag& flag : _flags) flag.progress = flag.value ? 1.0f : 0.0f;
}

ShowHideLook PopLook(const UiAnimator& animator) {
    const float t = animator.ShowProgress();
    ShowHideLook look;
    if (animator.GetBool(kIsShow)) {
        // EaseOutBack passes 1 before it settles, which makes the panel overshoot its full size.
        // Opacity runs 1.6 times faster and is full at t = 0.625.
        look.scale = 0.7f + 0.3f * Ease(Easing::EaseOutBack, t);
        look.opacity = Ease(Easing::EaseOutCubic, std::min(1.0f, t * 1.6f));
    } else {
        look.scale = 0.85f + 0.15f * t;
        look.opacity = Ease(Easing::EaseOutCubic, t);
    }
    return look;
}

ShowHideLook SlideLook(const UiAnimator& animator, float distance) {
    const float t = animator.ShowProgress();
    ShowHideLook look;
    const float eased = animator.GetBool(kIsShow) ? Ease(Easing::EaseOutBack, t) : Ease(Easing::EaseOutCubic, t);
    look.offset = {0.0f, (1.0f - eased) * distance};
    look.opacity = Ease(Easing::EaseOutCubic, t);
    return look;
}

ShowHideScope::ShowHideScope(UiFrame& ui, const ShowHideLook& look, glm::vec2 pivot)
    : _ui(ui), _visible(look.opacity > 0.0f && look.scale > 0.0f) {
    // Pushed even when nothing is visible, so that the destructor has a transform to pop.
    _ui.PushTransform(pivot, look.scale, look.offset, look.opacity);
}

ShowHideScope::~ShowHideScope() { _ui.PopTransform(); }

} // namespace engine::ui
