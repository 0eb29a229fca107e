#pragma once

// Whether values handed to the physics are usable: Bullet turns one NaN into a broken world.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace engine::physics_detail {

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(glm::vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(const glm::quat& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

}  // namespace engine::physics_detail
