/*
 * Finds the collider behind a contact's part index, and works out a collider's shape definition
 * under its object's world scale. Both leave their input unchanged.
 */
#include "engine/physics/detail/SceneBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

// A negative part means the body as a whole and reads entry 0; an index past the end gives null.
Collider* BodyBinding::ColliderAt(int part) const {
    const std::size_t index = part < 0 ? 0 : static_cast<std::size_t>(part);
    return index < parts.size() ? parts[index].Get() : nullptr;
}

ShapeDef ScaledShape(const ShapeDef& shape, glm::vec3 scale) {
    // Radii, heights and extents must not turn negative under a mirroring scale.
    const glm::vec3 s = glm::abs(scale);
    if (s == glm::vec3(1.0f)) return shape;
    ShapeDef scaled = shape;
    const auto across = [&](Axis axis) {
        switch (axis) {
            case Axis::X: return std::max(s.y, s.z);
            case Axis::Y: return std::max(s.x, s.z);
            case Axis::Z: return std::max(s.x, s.y);
        }
        // Reached only if the axis holds no listed value.
        return 1.0f;
    };
    const auto along = [&](Axis axis) { return axis == Axis::X ? s.x : axis == Axis::Y ? s.y : s.z; };
    switch (shape.kind) {
        case ColliderShape::Sphere:
            scaled.radius = shape.radius * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Box:
            scaled.halfExtents = shape.halfExtents * s;
            break;
        case ColliderShape::Capsule:
        case ColliderShape::Cylinder:
            // A Y capsule of radius 0.5 and height 2 under scale (1, 0.25, 1) keeps radius 0.5;
            // its height drops to 0.5, then is raised to 1.
            scaled.radius = shape.radius * across(shape.axis);
            scaled.height = shape.height * along(shape.axis);
            // A capsule squashed along its axis keeps at least its caps.
            if (shape.kind == ColliderShape::Capsule) scaled.height = std::max(scaled.height, 2.0f * scaled.radius);
            break;
        case ColliderShape::ConvexHull:
        case ColliderShape::TriangleMesh:
            for (glm::vec3& point : scaled.points) point *= scale;
            break;
        case ColliderShape::Compound:
            break;
    }
    return scaled;
}

}  // namespace engine::physics_detail
