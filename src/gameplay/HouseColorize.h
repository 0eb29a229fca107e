#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

// A house that takes a goal's colour. `step` is what the ring point drives: 0 shows the house's
// own look, 1 the goal colour `Color2` over all its walls. The house hands a changed value on to
// `Step` in its next frame.
//
// The walls are the house's StepFill mesh renderers (on this object and below it; roof, windows
// and door keep their own colours). StepFill paints "_Color2" down from the top as its "_Step"
// falls, so a wall gets "_Step" = 1 - `step`: the goal colour runs down from the eaves as
// `step` rises.
//
// A house that comes back into play (its segment taken again from the pool) shows its own colour
// again: the last level's paint is not the next one's.
class HouseColorize : public engine::Component {
public:
    float step = 1.0f;

    // Only an active house with walls takes a colour.
    void SetColor(glm::vec4 color);

    // The house's "_Color2" and "_Step" as its walls show them.
    glm::vec4 Color2() const { return _color2; }
    float Step() const { return _shaderStep; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& Walls() const { return _walls; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void PushColor() const;
    void PushStep() const;

    glm::vec4 _ownColor{1.0f};   // the template's "color2"
    glm::vec4 _color2{1.0f};
    float _shaderStep = 1.0f;
    std::vector<engine::Ref<engine::MeshRenderer>> _walls;
};
