#pragma once

#include <glm/vec3.hpp>

// The look a level gives the street: the fog and the camera's clear colour (sRGB).
struct GraphicsPreset {
    glm::vec3 fogColor{0.85f, 0.88f, 0.92f};
    glm::vec3 cameraClearColor{0.55f, 0.75f, 0.95f};
};
