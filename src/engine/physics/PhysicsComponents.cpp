/*
 * Binds four physics component classes to text names in the caller's registry; the names are plain
 * strings, so renaming a class leaves its registered name unchanged.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody>("RigidBody");
    registry.Register<Collider>("Collider");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<Cloth>("Cloth");
}

}  // namespace engine
