/*
 * Maps tween progress to an eased value with one closed formula per curve, keeping no state.
 */
#include "engine/core/Easing.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Ease(Easing easing, float progress) {
    // Infinity also becomes 0, not 1.
    const float t = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    switch (easing) {
    case Easing::Linear: return t;
    case Easing::SmoothStep: return t * t * (3.0f - 2.0f * t);
    case Easing::EaseOutCubic: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Easing::EaseInOutSine: return 0.5f - 0.5f * std::cos(glm::pi<float>() * t);
    case Easing::EaseOutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1.0f;
        // Starts at 0 and ends at 1; t = 0.5 already gives about 1.09.
        return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    }
    }
    return t;
}

} // namespace engine
