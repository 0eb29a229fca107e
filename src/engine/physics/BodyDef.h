#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Everything a rigid body is made from. A definition is checked once, by CreateBody: a bad one
// (negative mass or size, a NaN, a degenerate mesh...) is refused with an error line that names
// the body by `name` (or `tag` when it has no name), and the world is left as it was.
struct BodyDef {
    std::string name;             // for log lines: the scene object's name
    std::string tag;              // the owning object's tag: "ball", "ring", "board"...
    std::uint64_t userValue = 0;  // opaque: lets the owner map a body back to its scene object
    // Non-zero: the userValue of the body this one rides on (a trigger under a moving body).
    // The two never meet: they move together, so nothing between them can change.
    std::uint64_t ridesOn = 0;

    BodyType type = BodyType::Dynamic;
    ShapeDef shape;
    std::vector<ColliderPart> parts;  // with ColliderShape::Compound only
    // A trigger reports entries (TriggerEntered) and pushes nothing.
    bool isTrigger = false;
    std::uint32_t layer = layers::Default;
    std::uint32_t mask = layers::All;

    Pose pose;
    glm::vec3 velocity{0.0f};         // m/s, dynamic bodies
    glm::vec3 angularVelocity{0.0f};  // rad/s, dynamic bodies

    // The body's origin is its centre of mass.
    float mass = 1.0f;            // kg; must be positive for a dynamic body
    float drag = 0.0f;            // 1/s: speed decays as exp(-drag * t)
    float angularDrag = 0.05f;    // 1/s, the same for spin
    // Bullet multiplies the two bodies' values: a 0.8 ball on a 1.0 board bounces with 0.8.
    float bounciness = 0.0f;      // 0..1
    float friction = 0.6f;        // >= 0
    bool useGravity = true;
    // Swept collision against solid bodies for small fast bodies (off: thin walls can be
    // tunnelled through). Triggers catch fast spheres either way.
    bool continuousCollision = false;
    // False: created outside the world, as if SetEnabled(false) had been called.
    bool enabled = true;
};

// Why CreateBody would refuse `def` (without logging), or an empty string: lets a template
// refuse a bad body when it is loaded rather than when its object enters the world.
std::string CheckBodyDef(const BodyDef& def);

}  // namespace engine
