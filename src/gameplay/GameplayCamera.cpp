/*
 * Each frame with a live target, Update takes the line of sight from the camera's old position,
 * turns the camera along it, then moves it. The flat part of that sight is remembered, so the
 * camera trails the target without needing a set heading.
 */
#include "gameplay/GameplayCamera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr float kTiny = 1e-6f;

}  // namespace

void GameplayCamera::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("distance", _distance) || !fields.Optional("height", _height)) return;
    fields.Optional("centerShift", _centerShift);
}

void GameplayCamera::Update() {
    const engine::SceneObject* target = _target.Get();
    if (!target) return;
    engine::Transform& self = GetTransform();
    const glm::vec3 center = target->GetTransform().Position() + _centerShift;
    const glm::vec3 sight = center - self.Position();
    if (glm::length(sight) > kTiny) self.LookAt(center, kUp);
    // Straight above or below the centre the flat line of sight is undefined: keep the last one.
    const glm::vec3 flat{sight.x, 0.0f, sight.z};
    if (glm::length(flat) > kTiny) _flatForward = glm::normalize(flat);
    const glm::quat alongFlat = glm::quatLookAtLH(_flatForward, kUp);
    // With the flat sight along +z, distance 6 and height 2 put the camera at center + (0, 2, -6).
    self.SetPosition(center + (alongFlat * kBack) * _distance + kUp * _height);
}
