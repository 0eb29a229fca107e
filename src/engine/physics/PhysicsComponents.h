#pragma once

namespace engine {

class ComponentRegistry;

// Makes the physics components known to templates by their class names: "RigidBody",
// "Collider", "HingeJoint" and "Cloth" (their headers list the fields each one reads).
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
