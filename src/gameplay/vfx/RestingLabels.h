#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class WorldLabel;
}

// The floating texts on an object and below it, with the look they were authored with, for
// animations that scale, fade and lift them from there.
class RestingLabels {
public:
    // Collected once, on the first call; later calls keep the first look.
    void Collect(engine::SceneObject& object);
    // Every label at `scale` times its height and `opacity` times its alphas, where it stands.
    void Apply(float scale, float opacity) const;
    // The same, `lift` metres above the place it was authored at.
    void Apply(float scale, float opacity, float lift) const;

private:
    struct Rest {
        engine::Ref<engine::WorldLabel> label;
        glm::vec3 localPosition;
        float height;
        float alpha;
        float outlineAlpha;
    };
    std::vector<Rest> _labels;
    bool _collected = false;
};
