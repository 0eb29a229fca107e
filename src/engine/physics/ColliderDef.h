#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class ColliderShape { Sphere, Box, Capsule, Cylinder, ConvexHull, TriangleMesh, Compound };
enum class Axis { X, Y, Z };

// One collision shape, in the body's frame, in metres. Build it with the named helpers.
struct ShapeDef {
    ColliderShape kind = ColliderShape::Sphere;
    float radius = 0.5f;                 // sphere, capsule, cylinder
    float height = 1.0f;                 // capsule and cylinder: full height, caps included
    glm::vec3 halfExtents{0.5f};         // box
    Axis axis = Axis::Y;                 // capsule and cylinder: the long axis
    std::vector<glm::vec3> points;       // convex hull points; triangle mesh vertices
    std::vector<std::uint32_t> indices;  // triangle mesh: three per triangle

    static ShapeDef Sphere(float radius);
    static ShapeDef Box(glm::vec3 halfExtents);
    static ShapeDef Capsule(float radius, float height, Axis axis = Axis::Y);
    static ShapeDef Cylinder(float radius, float height, Axis axis = Axis::Y);
    static ShapeDef ConvexHull(std::vector<glm::vec3> points);
    // Static and kinematic bodies only (a dynamic concave mesh is refused).
    static ShapeDef TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    // The body's parts (BodyDef::parts) make up the shape.
    static ShapeDef Compound();
};

// One child collider of a compound body. Contacts name the part they touched by its index in
// BodyDef::parts, with its tag and user value, so a board can tell its rim from its panel.
// A part is any kind but TriangleMesh and Compound.
struct ColliderPart {
    ShapeDef shape;
    glm::vec3 position{0.0f};                     // in the body's frame
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // in the body's frame
    std::string tag;                              // empty: the body's tag
    std::uint64_t userValue = 0;                  // opaque, for the owner
};

}  // namespace engine
