/*
 * Derives the scale, opacity and lift of an object's labels from a single elapsed time. SetTrigger
 * starts the clock, Update advances it, and Apply computes the look for the given moment without
 * using earlier frames. The look at the full duration is invisible, so Awake and ResetTrigger use
 * it as the idle state.
 */
#include "gameplay/vfx/LabelAnimator.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/Easing.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {

constexpr float kPopSeconds = 0.16f;    // the text grows to full size
constexpr float kFadeInSeconds = 0.1f;
constexpr float kFadeOutFrom = 0.65f;   // of the duration
constexpr float kPopStartScale = 0.55f;

}  // namespace

void LabelAnimator::Configure(const engine::JsonReader& fields) {
    if (fields.Optional("duration", duration) && !(duration > 0.0f)) fields.FailAt("duration", "must be above 0");
    fields.Optional("rise", rise);
}

void LabelAnimator::Awake() {
    _labels.Collect(Object());
    // A play triggered before Awake must not be hidden again.
    if (!_playing) Apply(duration);
}

void LabelAnimator::SetTrigger(std::string_view name) {
    if (name != PlayTrigger) {
        spdlog::warn("[VFX] {} has no animation trigger \"{}\"", Object().Name(), name);
        return;
    }
    _labels.Collect(Object());
    _playing = true;
    _elapsed = 0.0f;
    Apply(0.0f);
}

void LabelAnimator::ResetTrigger(std::string_view name) {
    if (name != PlayTrigger) return;
    _labels.Collect(Object());
    _playing = false;
    _elapsed = 0.0f;
    Apply(duration);
}

void LabelAnimator::Update() {
    if (!_playing) return;
    _elapsed += static_cast<float>(GetTime().DeltaTime());
    if (_elapsed >= duration) {
        _playing = false;
        // Stopping exactly at the duration makes the last Apply leave the labels invisible.
        _elapsed = duration;
    }
    Apply(_elapsed);
}

void LabelAnimator::Apply(float elapsed) {
    const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const float fadeIn = std::clamp(elapsed / kFadeInSeconds, 0.0f, 1.0f);
    // With a duration of 1.4 s the fade starts at 0.91 s. At k = 0.825 half of it is done and the
    // factor is 0.5.
    const float fadeOut = k < kFadeOutFrom ? 1.0f : std::max(0.0f, 1.0f - (k - kFadeOutFrom) / (1.0f - kFadeOutFrom));
    const float alpha = k >= 1.0f ? 0.0f : fadeIn * fadeOut;
    // The pop is timed in seconds and not as a share of the duration, so a longer animation does
    // not slow it down.
    const float pop = elapsed < kPopSeconds ? kPopStartScale + (1.0f - kPopStartScale) * engine::Ease(engine::Easing::EaseOutBack, elapsed / kPopSeconds)
                                            : 1.0f;
    const float lift = rise * engine::Ease(engine::Easing::EaseOutCubic, k);
    _labels.Apply(pop, alpha, lift);
}
