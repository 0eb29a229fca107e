#pragma once

#include <glm/vec3.hpp>

namespace engine {
class JsonReader;
}

// Post effects a preset carries for the quality passes to apply (neutral values change nothing).
struct PostEffectSettings {
    float bloomIntensity = 0.0f;
    float vignette = 0.0f;     // 0 none .. 1 strong
    float saturation = 1.0f;
    float contrast = 1.0f;

    bool ReadJson(const engine::JsonReader& reader);
};

// The look a level gives the street: the fog and the camera's clear colour (sRGB), and its post
// effects. JSON: { "fogColor": "#D8E0EA", "cameraClearColor": "#8CC0F2", "renderSettings": {...} }
struct GraphicsPreset {
    PostEffectSettings renderSettings;
    glm::vec3 fogColor{0.85f, 0.88f, 0.92f};
    glm::vec3 cameraClearColor{0.55f, 0.75f, 0.95f};

    bool ReadJson(const engine::JsonReader& reader);
};
