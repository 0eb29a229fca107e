#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

enum class ContactKind {
    TriggerEntered,    // `self` is the trigger, `other` the body that came in
    CollisionEntered,  // two solid bodies began to touch
};

enum class StepKind { Automatic, ByHand };

// One side of a contact. Tags and user values are copies, so an event stays readable after
// its body is destroyed.
struct ColliderRef {
    BodyHandle body;
    int part = -1;                  // index in BodyDef::parts; -1 for a body of one collider
    std::string tag;                // the part's tag when it has one, else the body's
    std::uint64_t userValue = 0;    // the body's
    std::uint64_t partUserValue = 0;  // the part's (0 without parts)
};

// (The scene's contact hooks receive these as engine::ContactPoint.)
struct ContactEventPoint {
    glm::vec3 point{0.0f};   // world, between the two surfaces
    glm::vec3 normal{0.0f};  // unit, from `other` toward `self`
    float separation = 0.0f; // m; negative when they overlap
};

// An entry: the first step at which two colliders touch. An entry lasts until the pair
// separates (or one of them leaves the world), so a ball resting on the floor is one entry.
// Entries are per collider pair: a ball rolling from one rim part onto the next enters again.
struct ContactEvent {
    ContactKind kind = ContactKind::CollisionEntered;
    StepKind step = StepKind::Automatic;
    ColliderRef self;
    ColliderRef other;
    std::vector<ContactEventPoint> points;  // at least one

    // The same entry seen from `other`'s side.
    ContactEvent Swapped() const;
};

}  // namespace engine
