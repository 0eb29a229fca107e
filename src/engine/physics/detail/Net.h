#pragma once

// A basket net as a Bullet soft body. Its top ring is not anchored the Bullet way (anchors pull
// on the rim body); those nodes have no mass and are steered onto the rim each step, so the
// net never pushes its rim or anything else but its ball.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <BulletSoftBody/btSoftBody.h>

#include "engine/physics/NetDef.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::physics_detail {

struct NetRecord {
    NetHandle handle;
    std::string name;
    std::unique_ptr<btSoftBody> body;
    BodyHandle rim;                   // null: fixed in the world
    btTransform frameOnRim;           // the top ring's frame in the rim's (or the world's)
    int rings = 0;
    int segments = 0;
    std::vector<btVector3> restLocal; // node positions in the net's frame
    std::vector<std::uint32_t> triangles;
    // The balls it meets: one sphere and one capsule at most.
    const btCollisionObject* sphere = nullptr;
    const btCollisionObject* capsule = nullptr;
    NetBalls balls;
    float velocityScale = 1.0f;
    float accelerationScale = 1.0f;
    bool enabled = true;
    bool hasLastFrame = false;
    btTransform lastFrame;
    btVector3 lastFrameVelocity{0, 0, 0};
    int contactCount = 0;
};

// Builds the net hanging from `worldFrame` (the rim frame times NetDef::frame). `def` is valid.
std::unique_ptr<NetRecord> BuildNet(const NetDef& def, btSoftBodyWorldInfo& info,
                                    const btTransform& worldFrame);

// Before an automatic step of `dt` seconds with the rim at `worldFrame`: steers the top ring
// onto the rim and hands the free nodes their share of the rim's motion.
void PrepareNetStep(NetRecord& net, const btTransform& worldFrame, float dt);

// Moves the whole net with its rim as one piece (coming back into the world).
void CarryNetRigidly(NetRecord& net, const btTransform& worldFrame);

inline const NetRecord* NetOf(const btCollisionObject* object) {
    return static_cast<const NetRecord*>(object->getUserPointer());
}

}  // namespace engine::physics_detail
