#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Sphere, Cylinder, Torus, Cone, Quad, Extrusion };

// Which mesh to draw, named by its parameters. The renderer builds each distinct shape once and
// keeps it, so prefer scaling through the world matrix to minting new sizes every frame.
//
// Units are metres. Every shape is centred on its origin except extrusions, which stand on y = 0
// (houses stand on the ground). Bad parameters (negative, zero, NaN) are clamped to small positive
// values with a log line; an outline that cannot be extruded becomes a box.
class Shape {
public:
    Shape();   // a 1 m box

    static Shape Box(glm::vec3 size);
    // An icosphere: `detail` subdivisions of an icosahedron (0..4; 2 reads as round, still faceted).
    static Shape Sphere(float radius, int detail = 2);
    // Axis along y.
    static Shape Cylinder(float radius, float height, int segments = 16);
    // Lies in the xz-plane (a hoop rim): `majorRadius` to the tube's centre, `minorRadius` of the tube.
    static Shape Torus(float majorRadius, float minorRadius, int segments = 24, int sides = 8);
    // Base at y = -height/2, apex at +height/2.
    static Shape Cone(float radius, float height, int segments = 16);
    // In the xz-plane facing +y (ground, floor); rotate it for walls and boards.
    static Shape Quad(glm::vec2 size);
    // A polygon in the xy-plane (either winding, may be concave, must not cross itself) extruded
    // along z by `depth`, centred in z.
    static Shape Extrusion(std::vector<glm::vec2> outline, float depth);
    // A house seen from the street: walls `wallHeight` high under a gable `roofHeight` tall,
    // `width` wide, extruded `depth` deep; base at y = 0.
    static Shape House(float width, float wallHeight, float roofHeight, float depth);

    ShapeKind Kind() const { return _kind; }
    // Meaning per kind: Box (x, y, z), Sphere (radius), Cylinder and Cone (radius, height),
    // Torus (major, minor), Quad (x, z), Extrusion (depth).
    const glm::vec4& Params() const { return _params; }
    // Subdivisions (sphere), segments (cylinder, cone, torus); sides of the torus tube in Detail2.
    int Detail() const { return _detail; }
    int Detail2() const { return _detail2; }
    // Counter-clockwise, without repeated points; empty unless Kind() is Extrusion.
    const std::vector<glm::vec2>& Outline() const;
    std::size_t Hash() const { return _hash; }

    bool operator==(const Shape& other) const;

private:
    Shape(ShapeKind kind, glm::vec4 params, int detail, int detail2,
          std::shared_ptr<const std::vector<glm::vec2>> outline);

    ShapeKind _kind;
    glm::vec4 _params;
    int _detail;
    int _detail2;
    std::shared_ptr<const std::vector<glm::vec2>> _outline;   // shared: shapes are copied per frame
    std::size_t _hash;
};

struct ShapeHash {
    std::size_t operator()(const Shape& shape) const { return shape.Hash(); }
};

} // namespace engine
