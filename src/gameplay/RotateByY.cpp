/*
 * Spins an object by a small local turn each frame, scaled by game time.
 */
#include "gameplay/RotateByY.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void RotateByY::Configure(const engine::JsonReader& fields) { fields.Optional("speed", _speed); }

void RotateByY::Update() {
    const float angle = glm::radians(_speed * static_cast<float>(GetTime().DeltaTime()));
    engine::Transform& pose = GetTransform();
    // Multiplying on the right turns about the object's own axis, not its parent's.
    pose.SetLocalRotation(pose.LocalRotation() * glm::angleAxis(angle, engine::kForward));
}
