#pragma once

namespace engine {

// The shapes a tween can take from 0 to 1. EaseOutBack overshoots a little before it settles:
// the pop of a casual game's panels and labels.
enum class Easing { Linear, SmoothStep, EaseOutCubic, EaseInOutSine, EaseOutBack };

// Shapes 0..1 progress; the input is clamped to 0..1 (not-a-number counts as 0).
float Ease(Easing easing, float progress);

} // namespace engine
