#include "ui/ProgressBar.h"

#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

float Fraction(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

} // namespace

ProgressBar::ProgressBar(float current, int animationSteps)
    : current(Fraction(current)), animationSteps(animationSteps), _slider(this->current), _mask(this->current) {}

void ProgressBar::SetValue(float t) {
    _slider = Fraction(t);
    _mask = _slider;
}

std::optional<float> ProgressBar::MaskFill() const {
    if (!hasImageMask) return std::nullopt;
    return _mask;
}

void ProgressBar::SetValue(float value, float max, bool withRoutine, std::function<void()> callback) {
    SetValue(max != 0.0f ? value / max : 0.0f, withRoutine, std::move(callback));
}

void ProgressBar::SetValue(float t, bool withRoutine, std::function<void()> callback) {
    const float target = Fraction(t);
    current = target;
    // Zero or fewer steps cannot animate: the bar goes there at once.
    if (!withRoutine || animationSteps <= 0) {
        SetValue(target);
        if (callback) callback();
        return;
    }
    Animation animation;
    animation.start = _slider;
    animation.steps = animationSteps;
    animation.target = target;
    animation.delta = (target - _slider) / static_cast<float>(animationSteps);
    animation.callback = std::move(callback);
    _running.push_back(std::move(animation));
    if (Advance(_running.size() - 1)) {
        auto done = std::move(_running.back().callback);
        _running.pop_back();
        if (done) done();
    }
}

bool ProgressBar::Advance(std::size_t index) {
    Animation& animation = _running[index];
    animation.step += 1;
    // The last step lands exactly on the target, whatever the rounding of the deltas.
    const float value = animation.step >= animation.steps
                            ? animation.target
                            : animation.start + animation.delta * static_cast<float>(animation.step);
    SetValue(value);
    return animation.step >= animation.steps;
}

void ProgressBar::Step() {
    // Callbacks may start new animations (appended, first step taken at once): those wait for
    // the next frame, so only the ones running at the start of the frame step now.
    std::vector<std::function<void()>> finished;
    const std::size_t count = _running.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (Advance(i)) {
            finished.push_back(std::move(_running[i].callback));
        } else {
            if (kept != i) _running[kept] = std::move(_running[i]);
            ++kept;
        }
    }
    _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(kept), _running.begin() + static_cast<std::ptrdiff_t>(count));
    for (auto& callback : finished)
        if (callback) callback();
}

void ProgressBar::Draw(engine::ui::UiFrame& ui, const engine::ui::Rect& rect, std::string_view label,
                       std::optional<engine::ui::Color> fill) const {
    engine::ui::ProgressBarStyle style;
    style.fill = fill;
    engine::ui::ProgressBar(ui, rect, _slider, label, style);
}
