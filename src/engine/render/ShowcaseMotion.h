#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

// Small idle animations that make dev scenes and menus feel alive, on game time.

// Moves its object about its starting local position: on each axis
//   offset + amplitude x sin(frequency x t + phase)      or, with "bounce" on that axis,
//   offset + amplitude x |sin(frequency x t + phase)|    (a ball hopping along).
// Template: {"type": "Oscillator", "amplitude": [x, y, z], "frequency": [x, y, z] (radians per
// second), "phase": [x, y, z], "offset": [x, y, z], "bounce": [false, true, false]}.
class Oscillator : public Component {
public:
    glm::vec3 amplitude{0.0f};
    glm::vec3 frequency{1.0f};
    glm::vec3 phase{0.0f};
    glm::vec3 offset{0.0f};
    glm::bvec3 bounce{false};

    void Configure(const JsonReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 _origin{0.0f};
};

// Swings a value of the MeshRenderer on its object: base + amplitude x cos(frequency x t + phase),
// clamped to 0..1. "property" is "_Step" (a goal painting a house up and down) or "tween" (the
// progress of the material's colour tween). Template: {"type": "MaterialWave", "property":
// "_Step", "base": 0.5, "amplitude": 0.4, "frequency": 0.9, "phase": 0}.
class MaterialWave : public Component {
public:
    std::string property = "_Step";
    float base = 0.5f;
    float amplitude = 0.5f;
    float frequency = 1.0f;   // radians per second
    float phase = 0.0f;

    void Configure(const JsonReader& fields) override;

protected:
    void Update() override;
};

} // namespace engine
