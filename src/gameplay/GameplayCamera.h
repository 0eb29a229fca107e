#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// An orbit camera that follows a target: every frame it turns toward the target's centre
// (position + centerShift) and stands `distance` behind it along the flat line of sight, `height`
// above. Template: {"type": "GameplayCamera", "distance": 6, "height": 2, "centerShift": [0, 1, 0]}.
class GameplayCamera final : public engine::Component {
public:
    void SetTarget(engine::SceneObject* target) { _target = target; }
    engine::SceneObject* Target() const { return _target.Get(); }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Update() override;

private:
    engine::Ref<engine::SceneObject> _target;
    float _distance = 6.0f;   // m
    float _height = 2.0f;     // m
    glm::vec3 _centerShift{0.0f};
    glm::vec3 _flatForward{0.0f, 0.0f, 1.0f};   // the last line of sight that was not straight down
};
