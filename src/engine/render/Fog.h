#pragma once

#include <glm/vec3.hpp>

namespace engine {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

// Distance fog toward `color` (sRGB). Distances are metres from the camera.
struct Fog {
    FogMode mode = FogMode::Off;
    glm::vec3 color{0.85f, 0.88f, 0.92f};
    float start = 20.0f;       // Linear: no fog nearer than this
    float end = 150.0f;        // Linear: only fog from here on
    float density = 0.015f;    // Exponential modes: per metre
};

// How much of the fog colour a point at `distance` takes, 0..1. The shaders compute the same.
float FogAmount(const Fog& fog, float distance);

} // namespace engine
