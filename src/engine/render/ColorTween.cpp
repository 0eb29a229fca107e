/*
 * Blends a tween's two colours by its eased progress.
 */
#include "engine/render/ColorTween.h"

#include <glm/common.hpp>


namespace engine {

glm::vec4 ColorTween::Evaluate() const { return glm::mix(from, to, Ease(easing, progress)); }

} // namespace engine
