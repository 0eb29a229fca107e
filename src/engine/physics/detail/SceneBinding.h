#pragma once

// Engine-internal: how a PhysicsScene remembers which body stands for which scene object.
// No Bullet here; only PhysicsScene.cpp and the physics components use it.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace engine::physics_detail {

// One body of a scene's world and what it was built from. Owned by the PhysicsScene; the
// owning component knows it by `id`, which the body's user value carries, so a contact names
// its binding and a binding that is gone names nothing.
struct BodyBinding {
    std::uint64_t id = 0;
    RigidBody* rigidBody = nullptr;  // the owner: a rigid body with its colliders ...
    Collider* collider = nullptr;    // ... or one collider with a body of its own
    SceneObject* object = nullptr;   // the owner's object; the binding goes before it does

    BodyHandle handle;               // null until built, or when its definition was refused
    BodyType type = BodyType::Static;
    // The collider of each part (one entry for a body without parts); colliders can go
    // before the next rebuild, hence Refs.
    std::vector<Ref<Collider>> parts;
    // The colliders a rigid body was built from, in build order.
    std::vector<const Collider*> built;

    glm::mat4 syncedMatrix{0.0f};  // the object's LocalToWorld when the body last agreed with it
    std::uint64_t syncedChanges = 0;  // the object's Transform::Changes when a sync last compared
    // The world pose last written back to the object and the LocalToWorld that gave it: while
    // the object still has that matrix, writing the same pose again would change nothing.
    std::optional<Pose> written;
    glm::mat4 writtenMatrix{0.0f};
    glm::vec3 builtScale{1.0f};    // the object's lossy scale the shapes were built at
    glm::vec3 velocityBefore{0.0f};  // m/s, before the current step (dynamic bodies)
    std::optional<Pose> pendingMove; // a kinematic MovePosition/MoveRotation for the next step
    // Velocity and angular velocity brought from another scene's physics, for the first build.
    std::optional<std::pair<glm::vec3, glm::vec3>> carriedMotion;

    bool dirty = true;     // (re)build at the next sync
    bool refused = false;  // the last build was refused (logged); wait for a change

    Collider* ColliderAt(int part) const;
};

// `shape` as it is under a world scale of `scale` (along the collider's own axes). Spheres take
// the largest axis; capsules and cylinders the largest across their long axis.
ShapeDef ScaledShape(const ShapeDef& shape, glm::vec3 scale);

}  // namespace engine::physics_detail
