#pragma once

#include "engine/ui/UiTypes.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::ui {
class UiFrame;
}

// The game's progress bar: a slider and an optional mask image whose fill follow the shown
// value, with a frame-stepped animation towards a target. (The engine's engine::ui::ProgressBar
// is only the drawing; this one keeps the value and its animation.)
//
// An animated SetValue, `animationSteps` = n, from shown value s to target t:
//
//   frame 0      value s + (t - s) / n        (the first step at once)
//   frame k      value s + (t - s) * (k + 1) / n
//   frame n - 1  value t, then the callback
//
// Animations started while others run all keep running; each frame they step in the order they
// were started, so the one started last decides the value and finishes last.
class ProgressBar {
public:
    // The target of the last SetValue (0..1); it changes at once, before any animation step.
    float current = 0.0f;
    int animationSteps = 10;
    bool hasImageMask = true;   // `_imageMask` is optional

    // At creation the bar shows `current`.
    explicit ProgressBar(float current = 0.0f, int animationSteps = 10);

    // Goes to fraction `t` (clamped to 0..1): at once, or animated over `animationSteps`
    // frames; then runs `callback`.
    void SetValue(float t, bool withRoutine, std::function<void()> callback = {});
    // The same with t = value / max (0 for a max of 0).
    void SetValue(float value, float max, bool withRoutine, std::function<void()> callback = {});
    // Shows `t` on the slider and the mask at once; `current` and running animations stay.
    void SetValue(float t);

    // One frame: every running animation takes its next step. The owner calls it once a frame.
    void Step();
    // Stops every animation where it is (no callbacks).
    void StopAnimations() { _running.clear(); }

    float SliderValue() const { return _slider; }
    // The mask's fill amount; none when the bar has no mask.
    std::optional<float> MaskFill() const;
    bool Animating() const { return !_running.empty(); }

    // The slider as a rounded bar in `rect`, with an optional centred label.
    void Draw(engine::ui::UiFrame& ui, const engine::ui::Rect& rect, std::string_view label = {},
              std::optional<engine::ui::Color> fill = {}) const;

private:
    struct Animation {
        float start = 0.0f;
        float delta = 0.0f;
        float target = 0.0f;
        int step = 0;   // the last step taken, 1..steps
        int steps = 1;
        std::function<void()> callback;
    };
    // Takes the next step of `_running[index]`; true when it finished.
    bool Advance(std::size_t index);

    float _slider = 0.0f;
    float _mask = 0.0f;
    std::vector<Animation> _running;   // in start order
};
