/*
 * Turns a distance from the camera into a fog share, using the formula of the fog's mode.
 */
#include "engine/render/Fog.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FogAmount(const Fog& fog, float distance) {
    // The negation also sends a NaN distance to no fog.
    if (!(distance > 0.0f)) return 0.0f;
    switch (fog.mode) {
    case FogMode::Off: return 0.0f;
    case FogMode::Linear: {
        // The floor avoids dividing by zero when end is not beyond start.
        const float span = std::max(fog.end - fog.start, 1e-4f);
        return std::clamp((distance - fog.start) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential: return 1.0f - std::exp(-std::max(fog.density, 0.0f) * distance);
    case FogMode::ExponentialSquared: {
        const float d = std::max(fog.density, 0.0f) * distance;
        return 1.0f - std::exp(-d * d);
    }
    }
    return 0.0f;
}

} // namespace engine
