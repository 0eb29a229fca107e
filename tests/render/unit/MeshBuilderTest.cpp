/*
 * Checks generated meshes by measuring them rather than by comparing vertex lists. A Shape holds
 * clamped parameters, BuildMesh turns it into vertices and indices, and the tests take volume,
 * normals and bounds from the result. Volume doubles as a test of winding and closure, since a
 * flipped or missing face changes the sum. The polygon steps behind extrusions, cleaning and then
 * triangulating, are also tested alone, and the last tests cover Shape as a cache key and its
 * handling of bad sizes.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/internal/PolygonTriangulation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::BuildMesh;
using engine::MeshData;
using engine::Shape;

// Volume by the divergence theorem: positive only when every face winds outward.
double SignedVolume(const MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                         c = mesh.vertices[mesh.indices[i + 2]].position;
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) /
        // 6. Parts outside a closed mesh cancel between near and far faces, so the origin may lie
        // anywhere. Doubles keep that cancelling accurate.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

// A regular polygon splits into one triangle per side, each of area r² * sin(2π / sides) / 2. For
// 12 sides, radius 0.5 and height 2 this gives 0.5 * 12 * 0.5 * 0.25 * 2 = 1.5. The exact polygon
// is used because a 12-sided cylinder holds visibly less than a round one.
double PolygonPrismVolume(int sides, double radius, double height) {
    return 0.5 * sides * std::sin(2.0 * glm::pi<double>() / sides) * radius * radius * height;
}

struct VolumeCase {
    std::string name;
    Shape shape;
    double expected;
    double tolerance;   // fraction of the expected volume
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class ClosedShapes : public testing::TestWithParam<VolumeCase> {};

TEST_P(ClosedShapes, AreClosedWithOutwardFacesAndTheRightVolume) {
    const VolumeCase& c = GetParam();
    const MeshData mesh = BuildMesh(c.shape);
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_NEAR(SignedVolume(mesh), c.expected, c.expected * c.tolerance);
}

TEST_P(ClosedShapes, AreFlatShadedWithUnitFaceNormals) {
    const MeshData mesh = BuildMesh(GetParam().shape);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // The face normal comes from the winding, so this ties the stored normals to the index
        // order. A triangle without area would normalise to NaN and fail the comparison below.
        const glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const auto* v : {&a, &b, &c}) {
            ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
            ASSERT_GT(glm::dot(v->normal, face), 0.999f) << "triangle " << i / 3;
        }
    }
}

// A cone holds a third of the prism on the same base. The torus uses the smooth formula 2π² * R *
// r² with r² = 0.04, so its tolerance of 3% has to absorb what the flat facets cut off. The lambda
// turns the case name into the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryPrimitive, ClosedShapes,
    testing::Values(VolumeCase{"Box", Shape::Box({1, 2, 3}), 6.0, 1e-5},
                    // An icosphere sits inside its sphere; detail 2 holds about 97% of it.
                    VolumeCase{"Sphere", Shape::Sphere(1.0f, 2), 4.0 / 3.0 * glm::pi<double>() * 0.97, 0.02},
                    VolumeCase{"Cylinder", Shape::Cylinder(0.5f, 2.0f, 12), PolygonPrismVolume(12, 0.5, 2.0), 1e-4},
                    VolumeCase{"Cone", Shape::Cone(0.5f, 3.0f, 9), PolygonPrismVolume(9, 0.5, 3.0) / 3.0, 1e-4},
                    VolumeCase{"Torus", Shape::Torus(1.0f, 0.2f, 48, 16),
                               2.0 * glm::pi<double>() * glm::pi<double>() * 1.0 * 0.04, 0.03},
                    // Walls 4 x 3 and a gable 1.5 high over 4 m: 12 + 3 = 15 m² of front, 5 m deep.
                    VolumeCase{"House", Shape::House(4.0f, 3.0f, 1.5f, 5.0f), 75.0, 1e-4}),
    [](const auto& info) { return info.param.name; });

TEST(Quad, LiesInTheGroundPlaneFacingUp) {
    const MeshData mesh = BuildMesh(Shape::Quad({4.0f, 2.0f}));
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    for (const auto& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        EXPECT_GT(v.normal.y, 0.999f);
    }
    // The size is the full extent, centred on the origin: 4 by 2 spans -2 to 2 in x and -1 to 1 in
    // z.
    EXPECT_EQ(mesh.boundsMin, glm::vec3(-2.0f, 0.0f, -1.0f));
    EXPECT_EQ(mesh.boundsMax, glm::vec3(2.0f, 0.0f, 1.0f));
}

TEST(Extrusion, StandsOnTheGroundAndIsCentredInDepth) {
    const MeshData mesh = BuildMesh(Shape::House(4.0f, 3.0f, 1.5f, 5.0f));
    EXPECT_FLOAT_EQ(mesh.boundsMin.y, 0.0f);
    // Wall and gable add up: 3 + 1.5 = 4.5. Depth 5 is split evenly around z = 0.
    EXPECT_FLOAT_EQ(mesh.boundsMax.y, 4.5f);
    EXPECT_FLOAT_EQ(mesh.boundsMin.z, -2.5f);
    EXPECT_FLOAT_EQ(mesh.boundsMax.z, 2.5f);
}

TEST(Extrusion, OfAConcaveClockwiseOutlineIsStillSolid) {
    // An L-shaped facade, given clockwise: 3 x 1 plus 1 x 2 = 5 m², 2 m deep.
    const std::vector<glm::vec2> clockwise{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};
    // A positive result needs the outline's winding turned round, since keeping it would face the
    // sides inward and make the volume negative.
    EXPECT_NEAR(SignedVolume(BuildMesh(Shape::Extrusion(clockwise, 2.0f))), 10.0, 1e-4);
}

TEST(Extrusion, WithoutAnAreaBecomesABoxAndStillDraws) {
    // The three points lie on one line, so there is no face to extrude.
    const Shape line = Shape::Extrusion({{0, 0}, {1, 1}, {2, 2}}, 1.0f);
    EXPECT_EQ(line.Kind(), engine::ShapeKind::Box);
    EXPECT_GT(SignedVolume(BuildMesh(line)), 0.0);
}

TEST(Triangulation, CoversAConcavePolygonWithCounterClockwiseTriangles) {
    const auto polygon = engine::internal::CleanPolygon({{0, 0}, {4, 0}, {4, 4}, {2, 1.5f}, {0, 4}});
    const auto triangles = engine::internal::Triangulate(polygon);
    // Any simple polygon of n corners splits into n - 2 triangles. The five corners here all
    // survive cleaning, so three triangles with 9 indices are expected.
    ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3);
    double area = 0.0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const glm::vec2 a = polygon[triangles[i]], b = polygon[triangles[i + 1]], c = polygon[triangles[i + 2]];
        // Twice the signed area, positive when counter-clockwise. The square of 16 loses a notch
        // of 4 * 2.5 / 2 = 5, so the pieces must add up to 11. Matching that sum without a
        // negative piece rules out triangles that spill across the notch.
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0.0);
        area += twice / 2.0;
    }
    EXPECT_NEAR(area, engine::internal::SignedDoubleArea(polygon) / 2.0, 1e-4);
}

TEST(Triangulation, CleaningDropsRepeatedAndStraightCorners) {
    const auto cleaned =
        engine::internal::CleanPolygon({{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {NAN, 1}, {0, 0}});
    // The second {1, 0} and the closing {0, 0} are repeats, {1, 0} itself lies on a straight edge,
    // and the NaN point is dropped. The four corners of a 2 by 2 square remain.
    EXPECT_EQ(cleaned.size(), 4u);
}

TEST(Shapes, WithTheSameParametersAreOneCacheKey) {
    const Shape a = Shape::House(4.0f, 3.0f, 1.0f, 5.0f), b = Shape::House(4.0f, 3.0f, 1.0f, 5.0f);
    EXPECT_EQ(a, b);
    // Equal shapes must hash alike, or a hash-based cache would miss and build the same mesh
    // twice.
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(Shape::Box({0.0f + 1.0f, 1.0f, 1.0f}), Shape());
    EXPECT_NE(Shape::House(4.0f, 3.0f, 1.0f, 5.0f), Shape::House(4.0f, 3.0f, 1.1f, 5.0f));
    // Segment count and kind are part of the identity too, because they change the mesh even when
    // the sizes agree.
    EXPECT_NE(Shape::Cylinder(1.0f, 1.0f, 8), Shape::Cylinder(1.0f, 1.0f, 9));
    EXPECT_NE(Shape::Cylinder(1.0f, 1.0f), Shape::Cone(1.0f, 1.0f));
}

TEST(Shapes, WithBadSizesAreClampedToSomethingDrawable) {
    const MeshData mesh = BuildMesh(Shape::Sphere(NAN, 99));
    ASSERT_FALSE(mesh.vertices.empty());
    for (const auto& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.normal.y));
    EXPECT_GT(Shape::Box({-1.0f, 1.0f, 1.0f}).Params().x, 0.0f);
    // Detail is capped at 4, which bounds the triangle count whatever the caller asks for.
    EXPECT_EQ(Shape::Sphere(1.0f, 99).Detail(), 4);
}

} // namespace
