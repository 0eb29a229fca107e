/*
 * Converts vectors, quaternions and poses between glm and Bullet, minding that glm's quaternion
 * constructor takes w first and Bullet's takes it last.
 */
#pragma once

// glm <-> Bullet conversions, for the module's .cpp files only.

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics_detail {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline btTransform ToBt(const Pose& pose) {
    // Bullet builds its rotation matrix from this quaternion, so it is brought to unit length
    // first.
    return btTransform(ToBt(glm::normalize(pose.rotation)), ToBt(pose.position));
}

inline Pose ToPose(const btTransform& t) {
    return Pose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

}  // namespace engine::physics_detail
