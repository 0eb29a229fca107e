/*
 * Turns a shape description into triangles with hard facets. BuildMesh picks a builder by the
 * shape's kind; the builder works out corner positions and texture coordinates and hands them to a
 * FlatMeshWriter, which derives the normals and indices. Finish then measures the bounds and gives
 * the mesh away, so a writer serves for one mesh. Normals come from the winding alone, so corners
 * must be passed counter-clockwise as seen from outside. Shapes other than the extrusion are
 * centred on the origin by construction; an outline keeps its own x and y.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/render/internal/PolygonTriangulation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

// Appends faces with their own vertices and the face normal from the winding.
class FlatMeshWriter {
public:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        const glm::vec3 normal = FaceNormal(a, b, c);
        const auto first = static_cast<std::uint32_t>(_mesh.vertices.size());
        _mesh.vertices.push_back({a, normal, ua});
        _mesh.vertices.push_back({b, normal, ub});
        _mesh.vertices.push_back({c, normal, uc});
        _mesh.indices.insert(_mesh.indices.end(), {first, first + 1, first + 2});
    }

    // a, b, c, d counter-clockwise seen from the front; a planar quad shares one normal.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
              glm::vec2 ud) {
        glm::vec3 normal = FaceNormal(a, b, c);
        // FaceNormal gives a unit or a zero vector, so 0.5 tells the two apart. When a, b and c
        // collapse, the other half of the quad supplies the normal, as on a torus with equal
        // radii, where a and b meet at the centre.
        if (glm::dot(normal, normal) < 0.5f) normal = FaceNormal(a, c, d);
        const auto first = static_cast<std::uint32_t>(_mesh.vertices.size());
        _mesh.vertices.push_back({a, normal, ua});
        _mesh.vertices.push_back({b, normal, ub});
        _mesh.vertices.push_back({c, normal, uc});
        _mesh.vertices.push_back({d, normal, ud});
        // Both triangles share the a-c diagonal and keep the quad's winding, so four vertices
        // serve six indices.
        _mesh.indices.insert(_mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    // Bounds start from the first vertex rather than from zero, so a mesh that doesn't reach the
    // origin still gets a tight box. An empty mesh keeps zero bounds.
    MeshData Finish() {
        if (!_mesh.vertices.empty()) {
            _mesh.boundsMin = _mesh.boundsMax = _mesh.vertices.front().position;
            for (const MeshVertex& v : _mesh.vertices) {
                _mesh.boundsMin = glm::min(_mesh.boundsMin, v.position);
                _mesh.boundsMax = glm::max(_mesh.boundsMax, v.position);
            }
        }
        return std::move(_mesh);
    }

private:
    static glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        // The length is twice the triangle's area. A collapsed triangle gets a zero normal instead
        // of a division by zero, and Quad relies on that to notice it.
        return length > 1e-12f ? n / length : glm::vec3(0.0f);
    }

    MeshData _mesh;
};

MeshData BuildBox(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    FlatMeshWriter w;
    const glm::vec2 u00{0, 0}, u10{1, 0}, u11{1, 1}, u01{0, 1};
    w.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, u00, u10, u11, u01);      // +z
    w.Quad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, u00, u10, u11, u01);  // -z
    w.Quad({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, u00, u10, u11, u01);      // +x
    w.Quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, u00, u10, u11, u01);  // -x
    w.Quad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, u00, u10, u11, u01);      // +y
    w.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, u00, u10, u11, u01);  // -y
    return w.Finish();
}

// Longitude gives u and latitude gives v: the +x direction maps to (0.5, 0.5) and the top pole to
// v = 1. The clamp keeps rounding in normalize from pushing asin out of its domain.
glm::vec2 SphereUv(glm::vec3 p) {
    const glm::vec3 n = glm::normalize(p);
    return {0.5f + std::atan2(n.z, n.x) / glm::two_pi<float>(), 0.5f + std::asin(std::clamp(n.y, -1.0f, 1.0f)) / glm::pi<float>()};
}

MeshData BuildSphere(float radius, int detail) {
    // Icosahedron, each face split in four `detail` times and pushed out to the sphere.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    // Subdivision works on the unit sphere; the radius is applied when the faces are written.
    for (glm::vec3& p : points) p = glm::normalize(p);
    std::vector<std::array<std::uint32_t, 3>> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int level = 0; level < detail; ++level) {
        // Remembers the midpoint of each edge split at this level, so two faces sharing an edge
        // also share the new point. One level turns 12 points and 20 faces into 42 points and 80
        // faces; two levels give 320 faces.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
        auto middle = [&](std::uint32_t a, std::uint32_t b) {
            // Neighbouring faces walk their shared edge in opposite directions, so the key is
            // sorted to make a-b and b-a the same edge.
            const auto key = std::minmax(a, b);
            if (auto it = middles.find(key); it != middles.end()) return it->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            const auto index = static_cast<std::uint32_t>(points.size() - 1);
            middles.emplace(key, index);
            return index;
        };
        std::vector<std::array<std::uint32_t, 3>> split;
        split.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            const std::uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
            // Three corner triangles and the middle one, listed in the parent's winding so that
            // the normals still point outward.
            split.push_back({f[0], ab, ca});
            split.push_back({f[1], bc, ab});
            split.push_back({f[2], ca, bc});
            split.push_back({ab, bc, ca});
        }
        faces = std::move(split);
    }
    FlatMeshWriter w;
    for (const auto& f : faces) {
        const glm::vec3 a = points[f[0]] * radius, b = points[f[1]] * radius, c = points[f[2]] * radius;
        w.Triangle(a, b, c, SphereUv(a), SphereUv(b), SphereUv(c));
    }
    return w.Finish();
}

// The minus on z makes growing angles run counter-clockwise seen from above: a quarter turn lands
// on -z. The side and cap windings of the cylinder and cone depend on this direction.
glm::vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, -std::sin(angle) * radius}; }

MeshData BuildCylinder(float radius, float height, int segments) {
    FlatMeshWriter w;
    const float top = height * 0.5f, bottom = -height * 0.5f;
    const glm::vec3 topCentre{0, top, 0}, bottomCentre{0, bottom, 0};
    for (int i = 0; i < segments; ++i) {
        // The last segment ends at u = 1 instead of wrapping to 0, so the texture doesn't run
        // backwards across the closing facet.
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const float a0 = u0 * glm::two_pi<float>(), a1 = u1 * glm::two_pi<float>();
        const glm::vec3 b0 = Ring(a0, radius, bottom), b1 = Ring(a1, radius, bottom);
        const glm::vec3 t0 = Ring(a0, radius, top), t1 = Ring(a1, radius, top);
        w.Quad(b0, b1, t1, t0, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        w.Triangle(topCentre, t0, t1, {0.5f, 0.5f}, {u0, 1}, {u1, 1});
        // The rim points are swapped compared with the top cap so that this triangle faces down.
        w.Triangle(bottomCentre, b1, b0, {0.5f, 0.5f}, {u1, 0}, {u0, 0});
    }
    return w.Finish();
}

MeshData BuildCone(float radius, float height, int segments) {
    FlatMeshWriter w;
    const float bottom = -height * 0.5f;
    const glm::vec3 apex{0, height * 0.5f, 0}, bottomCentre{0, bottom, 0};
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const glm::vec3 b0 = Ring(u0 * glm::two_pi<float>(), radius, bottom);
        const glm::vec3 b1 = Ring(u1 * glm::two_pi<float>(), radius, bottom);
        // The apex has no angle of its own, so it takes the middle of the facet's u range: with 4
        // segments the first facet uses 0, 0.25 and 0.125.
        w.Triangle(b0, b1, apex, {u0, 0}, {u1, 0}, {(u0 + u1) * 0.5f, 1});
        w.Triangle(bottomCentre, b1, b0, {0.5f, 0.5f}, {u1, 0}, {u0, 0});
    }
    return w.Finish();
}

MeshData BuildTorus(float majorRadius, float minorRadius, int segments, int sides) {
    FlatMeshWriter w;
    // The segment turns around the y axis and the side turns around the tube. With radii 1 and
    // 0.25, side 0 lies 1.25 from the axis and the side half way round lies 0.75 from it.
    auto point = [&](int segment, int side) {
        const float around = glm::two_pi<float>() * static_cast<float>(segment) / segments;
        const float tube = glm::two_pi<float>() * static_cast<float>(side) / sides;
        const float r = majorRadius + minorRadius * std::cos(tube);
        return glm::vec3{std::cos(around) * r, minorRadius * std::sin(tube), -std::sin(around) * r};
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const glm::vec2 uv0{static_cast<float>(i) / segments, static_cast<float>(j) / sides};
            const glm::vec2 uv1{static_cast<float>(i + 1) / segments, static_cast<float>(j + 1) / sides};
            w.Quad(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), uv0, {uv1.x, uv0.y}, uv1,
                   {uv0.x, uv1.y});
        }
    }
    return w.Finish();
}

// Lies flat in the xz plane with its front towards +y; size.y is measured along z.
MeshData BuildQuad(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    FlatMeshWriter w;
    w.Quad({-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {-h.x, 0, -h.y}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    return w.Finish();
}

// The outline must hold at least one point, because front() is read straight away. The walls face
// outward when the points run counter-clockwise seen from +z.
MeshData BuildExtrusion(const std::vector<glm::vec2>& outline, float depth) {
    FlatMeshWriter w;
    const float front = depth * 0.5f, back = -depth * 0.5f;
    glm::vec2 low = outline.front(), high = outline.front();
    for (glm::vec2 p : outline) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The lower limit keeps capUv from dividing by zero when the outline has no width or no
    // height.
    const glm::vec2 span = glm::max(high - low, glm::vec2(1e-6f));
    auto capUv = [&](glm::vec2 p) { return (p - low) / span; };

    const std::vector<std::uint32_t> triangles = internal::Triangulate(outline);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const glm::vec2 a = outline[triangles[t]], b = outline[triangles[t + 1]], c = outline[triangles[t + 2]];
        w.Triangle({a, front}, {b, front}, {c, front}, capUv(a), capUv(b), capUv(c));
        // The back cap reuses the front triangle with two corners swapped, which turns its normal
        // to -z.
        w.Triangle({a, back}, {c, back}, {b, back}, capUv(a), capUv(c), capUv(b));
    }
    // Walls: texture u runs along the perimeter in metres, v up the side in metres.
    float perimeter = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point back to the first, closing the wall.
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float length = glm::length(b - a);
        // For a 1 m square with depth 0.2, the second wall covers u from 1 to 2 and v from 0 to
        // 0.2.
        w.Quad({a, front}, {a, back}, {b, back}, {b, front}, {perimeter, 0}, {perimeter, depth},
               {perimeter + length, depth}, {perimeter + length, 0});
        perimeter += length;
    }
    return w.Finish();
}

} // namespace

MeshData BuildMesh(const Shape& shape) {
    // The meaning of the packed numbers depends on the kind: full edge lengths for a box, major
    // then minor radius for a torus, the depth alone for an extrusion.
    const glm::vec4 p = shape.Params();
    switch (shape.Kind()) {
    case ShapeKind::Box: return BuildBox({p.x, p.y, p.z});
    case ShapeKind::Sphere: return BuildSphere(p.x, shape.Detail());
    case ShapeKind::Cylinder: return BuildCylinder(p.x, p.y, shape.Detail());
    case ShapeKind::Torus: return BuildTorus(p.x, p.y, shape.Detail(), shape.Detail2());
    case ShapeKind::Cone: return BuildCone(p.x, p.y, shape.Detail());
    case ShapeKind::Quad: return BuildQuad({p.x, p.y});
    case ShapeKind::Extrusion: return BuildExtrusion(shape.Outline(), p.x);
    }
    // Reached when the kind matches none of the cases; a unit cube is returned so that the caller
    // still gets a mesh.
    return BuildBox({1, 1, 1});
}

} // namespace engine
