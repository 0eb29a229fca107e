/*
 * Builds a ShapeDef for each collider kind: every helper starts from the struct's defaults, sets
 * `kind` and fills in the fields that kind uses. Fields a kind does not use keep their defaults,
 * so `kind` has to be read first to know which ones count. Nothing is checked here.
 */
#include "engine/physics/ColliderDef.h"

#include <utility>

namespace engine {

ShapeDef ShapeDef::Sphere(float radius) {
    ShapeDef shape;
    shape.kind = ColliderShape::Sphere;
    shape.radius = radius;
    return shape;
}

ShapeDef ShapeDef::Box(glm::vec3 halfExtents) {
    ShapeDef shape;
    shape.kind = ColliderShape::Box;
    shape.halfExtents = halfExtents;
    return shape;
}

ShapeDef ShapeDef::Capsule(float radius, float height, Axis axis) {
    ShapeDef shape;
    shape.kind = ColliderShape::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.axis = axis;
    return shape;
}

ShapeDef ShapeDef::Cylinder(float radius, float height, Axis axis) {
    // A cylinder is described by the same three fields as a capsule, so only the kind has to
    // change afterwards.
    ShapeDef shape = Capsule(radius, height, axis);
    shape.kind = ColliderShape::Cylinder;
    return shape;
}

ShapeDef ShapeDef::ConvexHull(std::vector<glm::vec3> points) {
    ShapeDef shape;
    shape.kind = ColliderShape::ConvexHull;
    shape.points = std::move(points);
    return shape;
}

ShapeDef ShapeDef::TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDef shape;
    shape.kind = ColliderShape::TriangleMesh;
    shape.points = std::move(vertices);
    shape.indices = std::move(indices);
    return shape;
}

ShapeDef ShapeDef::Compound() {
    ShapeDef shape;
    shape.kind = ColliderShape::Compound;
    return shape;
}

}  // namespace engine
