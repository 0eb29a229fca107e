#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A hinge: `body` turns about one axis through `anchor`, held to `connectedBody` or, without
// one, to the world where the anchor stands at creation. Built as a six-degree spring joint
// with locked linear and off-axis motion, which settles a swinging board within half a second
// where a plain hinge with limits swings on for seconds.
//
// The hinged body gets low sleeping thresholds (0.01): with the usual ones a board falls
// asleep still tilted.
struct HingeDef {
    std::string name;         // for log lines
    BodyHandle body;          // dynamic
    BodyHandle connectedBody; // null: the world
    glm::vec3 anchor{0.0f};   // pivot in the body's frame, metres
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // in the body's frame

    bool useLimits = false;
    float minAngle = 0.0f;    // radians, within [-pi, pi]
    float maxAngle = 0.0f;
    // A spring pulls toward targetAngle (N*m/rad); the damper slows the swing (N*m*s/rad).
    // A damper alone is a pure damping.
    float spring = 0.0f;
    float damper = 0.0f;
    float targetAngle = 0.0f;
};

}  // namespace engine
