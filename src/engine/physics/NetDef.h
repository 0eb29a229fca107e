#pragma once

#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The bodies a net meets (null handles for empty slots).
struct NetBalls {
    BodyHandle sphere;
    BodyHandle capsule;
};

// A basket net: a cloth tube of `rings` rings of `segments` nodes, hanging `depth` metres down
// from its top ring, which is held on the rim. The frame's -Y is "down the net".
//
// The net touches nothing but the ball linked to it (LinkNetBall), and pushes nothing but that
// ball: its top ring follows the rim without pulling on it. It is moved only by automatic steps.
struct NetDef {
    std::string name;        // for log lines
    BodyHandle rim;          // the body it hangs from; null: fixed in the world
    Pose frame;              // the top ring's centre, in the rim's frame (the world's without a rim)
    float topRadius = 0.23f;     // m
    float bottomRadius = 0.1f;   // m; narrower than a ball, so a ball through it slows
    float depth = 0.4f;          // m
    int rings = 5;               // >= 2; the first is held on the rim
    int segments = 12;           // >= 3
    float mass = 0.06f;          // kg, the whole net
    float stiffness = 0.6f;      // 0..1, how hard the strings resist stretching
    float damping = 0.05f;       // 0..1
    float friction = 0.5f;       // 0..1, against the ball
    float margin = 0.02f;        // m; Bullet's 0.25 default leaves a net floating off the ball
    int iterations = 2;          // position solver iterations per step
    // How much of the rim's motion the net feels as motion in the world (0..1): the rest
    // carries it along rigidly. See PhysicsWorld::SetNetWorldScales.
    float worldVelocityScale = 1.0f;
    float worldAccelerationScale = 1.0f;
};

// Why CreateNet would refuse `def` (its rim aside), or an empty string; logs nothing.
std::string CheckNetDef(const NetDef& def);

}  // namespace engine
