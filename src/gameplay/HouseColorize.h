#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

// A house that takes a goal's colour. The renderer blends the house's own look toward `Color2`
// by `Step` (0: own look, 1: fully the goal colour); `step` is what the ring point drives, and
// the house hands a changed value on to `Step` in its next frame.
class HouseColorize : public engine::Component {
public:
    float step = 1.0f;

    // Only an active house takes a colour.
    void SetColor(glm::vec4 color);

    // What the renderer reads: "_Color2" and "_Step".
    glm::vec4 Color2() const { return _color2; }
    float Step() const { return _shaderStep; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Update() override;

private:
    glm::vec4 _color2{1.0f};
    float _shaderStep = 1.0f;
};
