#pragma once

// What the world keeps per body and per hinge. Bullet objects point back here through their
// user pointer (rigid bodies) so contacts can be named.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::physics_detail {

// The Bullet shapes of one body; `root` is what the body uses.
struct ShapeBundle {
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> children;  // a compound's parts
    std::unique_ptr<btTriangleMesh> mesh;                     // a triangle mesh's data
};

struct PartInfo {
    std::string tag;
    std::uint64_t userValue = 0;
};

// What a kinematic body's last per-step work was done from, so a body that stands still is
// not worked on again: the work would give exactly the same result.
struct KinematicCache {
    // The velocities saveKinematicState last gave, from a body that had not moved, over `step`.
    bool stillSave = false;
    btScalar step = 0;
    btTransform savedAt;
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
    // Where the body was when the step last updated its bounds.
    bool bounded = false;
    btTransform boundedAt;
};

struct BodyRecord {
    BodyHandle handle;
    std::string name;
    std::string tag;
    std::uint64_t userValue = 0;
    std::uint64_t ridesOn = 0;  // BodyDef::ridesOn

    BodyType type = BodyType::Dynamic;
    ColliderShape kind = ColliderShape::Sphere;
    bool isTrigger = false;
    bool enabled = true;
    bool useGravity = true;
    int group = 1;
    int mask = -1;
    float mass = 1.0f;           // kept while kinematic or static, for turning dynamic again
    btVector3 localInertia{0, 0, 0};
    float sphereRadius = 0.0f;   // > 0 for a sphere: it is swept against triggers

    ShapeBundle shapes;
    std::vector<PartInfo> parts;
    std::unique_ptr<btRigidBody> body;
    std::vector<JointHandle> joints;
    KinematicCache kinematic;

    bool IsDynamic() const { return type == BodyType::Dynamic; }
    // The part index Bullet reports for this body in a contact, or -1.
    int PartFromIndex(int index) const {
        return kind == ColliderShape::Compound && index >= 0 && index < static_cast<int>(parts.size())
                   ? index
                   : -1;
    }
};

struct JointRecord {
    JointHandle handle;
    std::string name;
    BodyHandle body;
    BodyHandle connected;  // null: the world
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool inWorld = false;
};

inline const BodyRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<const BodyRecord*>(object->getUserPointer());
}

}  // namespace engine::physics_detail
