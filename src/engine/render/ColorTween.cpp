#include "engine/render/ColorTween.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Ease(Easing easing, float progress) {
    const float t = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    switch (easing) {
    case Easing::Linear: return t;
    case Easing::SmoothStep: return t * t * (3.0f - 2.0f * t);
    case Easing::EaseOutCubic: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Easing::EaseInOutSine: return 0.5f - 0.5f * std::cos(glm::pi<float>() * t);
    }
    return t;
}

glm::vec4 ColorTween::Evaluate() const { return glm::mix(from, to, Ease(easing, progress)); }

} // namespace engine
