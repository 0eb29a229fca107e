#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Component;
class SceneObject;

// What the trigger and collision hooks receive. Pointers are valid for the duration of the hook
// call only; keep a Ref to anything needed later. A collider is the physics module's collider
// component; the engine core does not know its type.

// One point where two colliders touch.
struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, m
    glm::vec3 normal{0.0f};   // world, unit length, pointing from the other collider toward this one
    float separation = 0.0f;  // m; negative while the colliders overlap
    Component* thisCollider = nullptr;    // the receiving object's collider that touched
    Component* otherCollider = nullptr;   // the other object's collider
};

// OnCollisionEnter: two solid colliders started touching.
struct Collision {
    SceneObject* other = nullptr;         // the object that was hit
    Component* otherCollider = nullptr;   // its collider
    glm::vec3 relativeVelocity{0.0f};     // m/s, the other's velocity minus the receiver's
    std::vector<ContactPoint> contacts;   // at least one
};

// OnTriggerEnter: a collider entered one of the receiver's trigger volumes (or the receiver
// entered someone else's trigger).
struct TriggerContact {
    SceneObject* other = nullptr;         // the object that entered (or was entered)
    Component* otherCollider = nullptr;
    Component* thisCollider = nullptr;
};

} // namespace engine
