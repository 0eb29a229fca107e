#pragma once

#include <algorithm>

namespace engine::audio {

// A volume slider's position (0..1) as a linear gain. The ear hears level in decibels, so a
// straight line would do all its work in the last few millimetres; the square puts 50 % at
// -12 dB and 10 % at -40 dB, and the slider's travel sounds even.
inline float LoudnessGain(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    return v * v;
}

} // namespace engine::audio
