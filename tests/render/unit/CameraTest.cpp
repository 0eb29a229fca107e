/*
 * Checks the camera's direction, view matrix and projection with plain arithmetic, so no window is
 * needed. Ordinary views are tested first, then input that would lead to a zero-length vector or a
 * division by zero.
 */
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Camera, LookingAtATargetPutsItOnTheViewAxis) {
    engine::Camera camera;
    camera.position = {3.0f, 2.0f, 5.0f};
    const glm::vec3 target{-1.0f, 0.5f, -4.0f};
    camera.LookAt(target);
    EXPECT_GT(glm::dot(camera.Forward(), glm::normalize(target - camera.position)), 0.99999f);
    EXPECT_GT(camera.Up().y, 0.0f);   // not upside down
    // View space looks down -z, so a target straight ahead has x and y of 0 and its distance in
    // -z.
    const glm::vec4 inView = camera.View() * glm::vec4(target, 1.0f);
    EXPECT_NEAR(inView.x, 0.0f, 1e-4f);
    EXPECT_NEAR(inView.y, 0.0f, 1e-4f);
    EXPECT_NEAR(-inView.z, glm::distance(target, camera.position), 1e-4f);
}

TEST(Camera, ProjectsTheTargetToTheScreenCentreAndKeepsDepthInRange) {
    engine::Camera camera;
    camera.position = {0.0f, 1.0f, 10.0f};
    camera.LookAt({0.0f, 1.0f, 0.0f});
    // Dividing by w gives normalised coordinates, where the visible depth range is -1 to 1.
    const glm::vec4 clip = camera.Projection(16.0f / 9.0f) * camera.View() * glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST(Camera, LookingStraightDownOrAtItselfStaysValid) {
    engine::Camera camera;
    camera.position = {0.0f, 10.0f, 0.0f};
    // Looking along the world's vertical leaves no sideways direction from a cross product with
    // up, so this needs its own handling.
    camera.LookAt({0.0f, 0.0f, 0.0f});
    EXPECT_LT(camera.Forward().y, -0.9999f);
    const glm::quat before = camera.rotation;
    // The direction has zero length and cannot be normalised; the old rotation must stay exactly
    // as it was.
    camera.LookAt(camera.position);
    EXPECT_EQ(camera.rotation, before);
}

TEST(Camera, WithBadProjectionSettingsStillProjects) {
    engine::Camera camera;
    camera.fovYDegrees = NAN;
    camera.nearPlane = -1.0f;
    camera.farPlane = 0.0f;
    // An aspect of 0 joins the NaN angle, the negative near plane and a far plane at zero; one
    // unguarded division would spread into the matrix.
    const glm::mat4 projection = camera.Projection(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(projection[c][r]));
}

} // namespace
