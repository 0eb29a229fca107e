/*
 * Checks the object tree: how poses combine down the hierarchy, what reparenting does to them, and
 * how objects are found and switched on or off. Each test builds a small tree in a fresh scene,
 * changes a transform, a parent or a flag, and reads the result from an object further down. World
 * poses are derived from the local ones along the chain of parents, so a change higher up has to
 * show in every descendant.
 */
#include "support/TestEngine.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // Compares each component within 1e-5, since rotations built from degrees rarely give exact
    // values. The failure message prints both vectors.
    if (glm::all(glm::epsilonEqual(actual, expected, 1e-5f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class SceneTree : public testing::Test {
protected:
    TestEngine test;
    engine::Scene& scene = test.OpenScene();
};

TEST_F(SceneTree, AChildsWorldPoseFollowsItsParents) {
    engine::SceneObject& street = scene.CreateObject("Street");
    street.GetTransform().SetLocalPose({10.0f, 0.0f, 0.0f}, engine::EulerDegrees({0.0f, 90.0f, 0.0f}));
    street.GetTransform().SetLocalScale(glm::vec3(2.0f));
    engine::SceneObject& hoop = street.CreateChild("Hoop");
    // Scaled by 2 this offset is (0, 2, 2); the quarter turn makes it (2, 2, 0), and the street's
    // own position adds 10 to x.
    hoop.GetTransform().SetLocalPosition({0.0f, 1.0f, 1.0f});

    // A quarter turn about up takes forward (+Z) to right (+X); the scale doubles the offset.
    EXPECT_TRUE(Near(hoop.GetTransform().Position(), {12.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(Near(hoop.GetTransform().Forward(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(hoop.GetTransform().LossyScale(), glm::vec3(2.0f)));

    street.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});   // the cached child pose follows
    EXPECT_TRUE(Near(hoop.GetTransform().Position(), {2.0f, 2.0f, 0.0f}));
    // The way back undoes position, turn and scale, and so returns the local offset first set.
    EXPECT_TRUE(Near(street.GetTransform().InverseTransformPoint(hoop.GetTransform().Position()), {0.0f, 1.0f, 1.0f}));
}

TEST_F(SceneTree, SettingAWorldPoseUnderAParentSetsTheMatchingLocalOne) {
    engine::SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPose({0.0f, 5.0f, 0.0f}, engine::EulerDegrees({0.0f, 180.0f, 0.0f}));
    engine::SceneObject& child = parent.CreateChild("Child");
    child.GetTransform().SetPosition({1.0f, 5.0f, 0.0f});
    // The world offset from the parent is (1, 0, 0), and the parent's half turn about up flips its
    // sign.
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {-1.0f, 0.0f, 0.0f}));
    // GLM takes w first, so this is the identity. As a world rotation it has to cancel the
    // parent's half turn, which leaves the child facing +Z.
    child.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {0.0f, 0.0f, 1.0f}));
}

TEST_F(SceneTree, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    engine::SceneObject& a = scene.CreateObject("A");
    a.GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    engine::SceneObject& b = scene.CreateObject("B");
    b.GetTransform().SetLocalPosition({0.0f, 0.0f, 4.0f});
    engine::SceneObject& ball = a.CreateChild("Ball");
    ball.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    // Under A the ball stands at 3 + 1 = 4 on x. Keeping that world position under B, which is at
    // z = 4, makes its local position (4, 0, -4).
    ball.SetParent(&b);
    EXPECT_EQ(ball.Parent(), &b);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_TRUE(Near(ball.GetTransform().Position(), {4.0f, 0.0f, 0.0f}));
    // With false the local position is kept instead, so the ball jumps: A's x of 3 plus the local
    // 4 gives 7.
    ball.SetParent(&a, false);
    EXPECT_TRUE(Near(ball.GetTransform().Position(), {7.0f, 0.0f, -4.0f}));   // its local (4, 0, -4) under A
    // A null parent makes the ball a root object of the scene, again with its world pose kept.
    ball.SetParent(nullptr);
    EXPECT_EQ(scene.Find("Ball"), &ball);
    EXPECT_TRUE(Near(ball.GetTransform().Position(), {7.0f, 0.0f, -4.0f}));
}

// A reader that keeps Changes() may skip looking at a pose while the count holds: every way the
// world pose can change must move it, even a change made while the pose is not yet recomputed.
TEST_F(SceneTree, AWorldPoseChangeCountMovesWithEveryChangeAboveOrOnTheObject) {
    engine::SceneObject& street = scene.CreateObject("Street");
    engine::SceneObject& other = scene.CreateObject("Other");
    engine::SceneObject& board = street.CreateChild("Board");
    engine::SceneObject& rim = board.CreateChild("Rim");
    const engine::Transform& seen = rim.GetTransform();
    std::uint64_t last = seen.Changes();
    // Reports whether the count moved since the previous call and takes the new count as the
    // baseline, so each check below covers only the changes made just before it.
    const auto changed = [&] {
        seen.LocalToWorld();   // a reader looks, which leaves the pose clean
        const bool moved = seen.Changes() != last;
        last = seen.Changes();
        return moved;
    };
    EXPECT_FALSE(changed());
    street.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    board.GetTransform().SetLocalRotation(engine::EulerDegrees({0, 30, 0}));
    board.GetTransform().SetLocalScale(glm::vec3(2));   // twice before the reader looks
    EXPECT_TRUE(changed());
    rim.GetTransform().SetPosition({0, 3, 0});
    EXPECT_TRUE(changed());
    // The world pose is kept here, yet the count still has to move: a new count means the pose may
    // have changed, not that it did.
    board.SetParent(&other);
    EXPECT_TRUE(changed());
    street.GetTransform().SetLocalPosition({5, 0, 0});   // no longer above it
    EXPECT_FALSE(changed());
}

TEST_F(SceneTree, RefusesToPutAnObjectInsideItself) {
    testing_support::LogCapture log;
    engine::SceneObject& root = scene.CreateObject("Root");
    engine::SceneObject& child = root.CreateChild("Child");
    root.SetParent(&child);
    // An object is refused as its own parent just like a descendant is; either would close a loop
    // in the tree. Both attempts leave the tree as it was.
    root.SetParent(&root);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(log.Count("cannot become a child"), 2u);
}

TEST_F(SceneTree, FindsObjectsByNameAndByPath) {
    engine::SceneObject& ring = scene.CreateObject("RingPoint");
    engine::SceneObject& hoop = ring.CreateChild("Hoop");
    engine::SceneObject& tube = hoop.CreateChild("Tube");
    ring.CreateChild("Tube");   // a second "Tube" nearer the top
    EXPECT_EQ(ring.Find("Hoop/Tube"), &tube);
    EXPECT_EQ(scene.Find("RingPoint/Hoop/Tube"), &tube);
    EXPECT_EQ(scene.Find("RingPoint"), &ring);
    // Find takes each part of the path from the direct children only, so it skips the deeper tube
    // and returns the second child.
    EXPECT_EQ(ring.Find("Tube"), &ring.Child(1));
    EXPECT_EQ(hoop.FindInDescendants("Tube"), &tube);
    // The search finishes Hoop's subtree before it reaches the second child, so the deeper tube
    // wins.
    EXPECT_EQ(ring.FindInDescendants("Tube"), &tube);   // depth first
    EXPECT_EQ(ring.Find("Hoop/Net"), nullptr);
    EXPECT_EQ(scene.Find("Nowhere"), nullptr);
    EXPECT_EQ(&tube.Root(), &ring);
}

TEST_F(SceneTree, TagsAndActiveFlags) {
    engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.SetTag("ball");
    EXPECT_TRUE(ball.CompareTag("ball"));
    EXPECT_FALSE(ball.CompareTag("ring"));

    engine::SceneObject& trail = ball.CreateChild("Trail");
    engine::SceneObject& spark = trail.CreateChild("Spark");
    ball.SetActive(false);
    // An object is active in the hierarchy only if it and all its ancestors are; switching off the
    // ball leaves the spark's own flag untouched.
    EXPECT_FALSE(spark.ActiveInHierarchy());
    EXPECT_TRUE(spark.ActiveSelf());
    ball.SetActive(true);
    trail.SetActive(false);
    EXPECT_TRUE(ball.ActiveInHierarchy());
    EXPECT_FALSE(spark.ActiveInHierarchy());
    // Leaving the inactive trail for the active ball is enough to make the spark active again.
    spark.SetParent(&ball);
    EXPECT_TRUE(spark.ActiveInHierarchy());
}

TEST(Transform, LookAtTurnsForwardTowardTheTarget) {
    TestEngine test;
    engine::SceneObject& camera = test.OpenScene().CreateObject("Camera");
    camera.GetTransform().SetPosition({0.0f, 2.0f, -5.0f});
    camera.GetTransform().LookAt({0.0f, 2.0f, 5.0f});
    EXPECT_TRUE(Near(camera.GetTransform().Forward(), {0.0f, 0.0f, 1.0f}));
    // Same height and depth as the camera, so the direction is purely +X and up stays upright.
    camera.GetTransform().LookAt({10.0f, 2.0f, -5.0f});
    EXPECT_TRUE(Near(camera.GetTransform().Forward(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(camera.GetTransform().Up(), {0.0f, 1.0f, 0.0f}));
}

} // namespace
