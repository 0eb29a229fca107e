/*
 * Builds the vertices and indices for lines, particles and blob shadows on the CPU and checks
 * their counts, positions and colours without a GL context. The append functions add to a batch
 * that the caller owns, so several tests append twice and check that degenerate input adds
 * nothing.
 */
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/internal/FxGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::internal::CameraFrame;
using engine::internal::FxBatch;

const CameraFrame kCamera{{0.0f, 5.0f, 10.0f}, {1, 0, 0}, {0, 1, 0}};

engine::LineStrip FadingLine() {
    engine::LineStrip line;
    line.points = {{-2, 0, 0}, {-1.5f, 0, 0}, {2, 0, 0}};   // uneven spacing on purpose
    line.width = 0.2f;
    line.gradient = engine::Gradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
    return line;
}

TEST(LineGeometry, IsAsWideAsAskedAndTurnedAcrossTheView) {
    FxBatch batch;
    engine::internal::AppendLine(FadingLine(), kCamera, batch);
    // Two vertices per point and two triangles per segment: 3 points give 6 vertices, and 2
    // segments give 12 indices.
    ASSERT_EQ(batch.vertices.size(), 6u);
    ASSERT_EQ(batch.indices.size(), 12u);
    // Vertices come in pairs, one on either side of the line at the same point.
    for (std::size_t i = 0; i < batch.vertices.size(); i += 2) {
        const glm::vec3 across = batch.vertices[i + 1].position - batch.vertices[i].position;
        const glm::vec3 centre = (batch.vertices[i + 1].position + batch.vertices[i].position) * 0.5f;
        EXPECT_NEAR(glm::length(across), 0.2f, 1e-5f);
        EXPECT_NEAR(glm::dot(glm::normalize(across), glm::normalize(kCamera.position - centre)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(across, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);   // and across the line itself
    }
}

TEST(LineGeometry, AlphaFollowsTheGradientByDistanceAlongTheLine) {
    FxBatch batch;
    engine::internal::AppendLine(FadingLine(), kCamera, batch);
    EXPECT_NEAR(batch.vertices[0].color.a, 1.0f, 1e-5f);
    // Fading by point index would give 0.5 here; by distance it is 0.875.
    EXPECT_NEAR(batch.vertices[2].color.a, 1.0f - 0.5f / 4.0f, 1e-5f);   // 0.5 m of 4 m along
    EXPECT_NEAR(batch.vertices[4].color.a, 0.0f, 1e-5f);
}

TEST(LineGeometry, WithRepeatedOrTooFewPointsDrawsNoBrokenStrip) {
    engine::LineStrip line = FadingLine();
    line.points = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    FxBatch batch;
    engine::internal::AppendLine(line, kCamera, batch);
    // The four points hold two distinct places, so two pairs of vertices remain. A zero-length
    // segment has no direction to build a width from.
    EXPECT_EQ(batch.vertices.size(), 4u);
    for (const auto& v : batch.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    line.points = {{0, 0, 0}};
    // Appends to the same batch: a single point has no segment, so the count stays at 4.
    engine::internal::AppendLine(line, kCamera, batch);
    EXPECT_EQ(batch.vertices.size(), 4u);
}

TEST(LineGeometry, PointingStraightAtTheCameraDoesNotProduceNaN) {
    engine::LineStrip line = FadingLine();
    // These points lie on the camera's own axis at x = 0, y = 5, so the line and the view
    // direction are parallel and their cross product is zero.
    line.points = {{0, 5, 0}, {0, 5, 5}, {0, 5, 9}};
    FxBatch batch;
    engine::internal::AppendLine(line, kCamera, batch);
    for (const auto& v : batch.vertices) EXPECT_TRUE(std::isfinite(v.position.x));
}

TEST(ParticleGeometry, GivesEachLiveParticleAQuad) {
    engine::ParticleSystem system(engine::particle_presets::Confetti(), 3);
    system.Play();
    system.Update(0.1f);
    FxBatch batch;
    engine::internal::AppendParticles(system, kCamera, batch);
    // Compares with the live count, so the test does not depend on how many particles the preset
    // emits.
    EXPECT_EQ(batch.vertices.size(), system.Particles().size() * 4);
    EXPECT_EQ(batch.indices.size(), system.Particles().size() * 6);
}

TEST(BlobShadow, IsASoftSquareLyingJustAboveTheGround) {
    FxBatch batch;
    engine::internal::AppendBlobShadow({{1.0f, 0.0f, 2.0f}, 0.5f, 0.4f}, batch);
    ASSERT_EQ(batch.vertices.size(), 4u);
    for (const auto& v : batch.vertices) {
        // Lifted slightly so that it does not fight with the ground for the same depth.
        EXPECT_GT(v.position.y, 0.0f);
        EXPECT_LT(v.position.y, 0.05f);
        // The corners sit at x = 0.5 or 1.5, so the given radius is half the side of the square.
        EXPECT_NEAR(std::abs(v.position.x - 1.0f), 0.5f, 1e-6f);
        EXPECT_FLOAT_EQ(v.color.a, 0.4f);
    }
    // A shadow with zero radius adds no vertices.
    engine::internal::AppendBlobShadow({{0, 0, 0}, 0.0f, 0.4f}, batch);
    EXPECT_EQ(batch.vertices.size(), 4u);
}

} // namespace
