// Rigid bodies: sleeping and waking, kinematic and static pushes, leaving the world, handles.

#include <gtest/gtest.h>

#include "EventLog.h"
#include "RingPointScene.h"

namespace {

using engine::BodyDef;
using engine::BodyHandle;
using engine::BodyType;
using engine::PhysicsWorld;
using engine::Pose;
using physics_test::BallDef;
using physics_test::kBallRadius;
using physics_test::StaticBox;

// The floor's top face is at y = 0 (centre -0.5, half height 0.5), so a ball at rest has its
// centre at kBallRadius. Bounciness is zero so that it settles quickly, starting from a centre
// height of 0.5.
struct FloorScene {
    PhysicsWorld world;
    BodyHandle floor, ball;

    FloorScene() {
        floor = world.CreateBody(StaticBox("floor", {0, -0.5f, 0}, {10, 0.5f, 10}));
        BodyDef ballDef = BallDef();
        ballDef.bounciness = 0;
        ballDef.pose.position = {0, 0.5f, 0};
        ball = world.CreateBody(ballDef);
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.AutoStep();
    }
};

TEST(Body, ASleepingBallTakesANewVelocity) {
    FloorScene scene;
    // 300 steps of 0.02 s are six seconds, enough to fall, settle and be put to sleep by the world
    // itself.
    scene.Run(300);
    ASSERT_TRUE(scene.world.IsSleeping(scene.ball));
    scene.world.SetVelocity(scene.ball, {0, 3, 0});
    EXPECT_FALSE(scene.world.IsSleeping(scene.ball));
    scene.Run(5);
    // 3 m/s over five steps of 0.02 s is 0.3 m, less the little that gravity takes back, so 0.2 m
    // is a bound with some room.
    EXPECT_GT(scene.world.GetPose(scene.ball).position.y, kBallRadius + 0.2f);
}

TEST(Body, APutToSleepBodyStaysInTheAirUntilWoken) {
    FloorScene scene;
    scene.world.SetVelocity(scene.ball, {1, 0, 0});
    // Sleep comes after SetVelocity on purpose: it clears the velocity just given, as the zero
    // checked below shows, and gravity does not act until WakeUp.
    scene.world.Sleep(scene.ball);
    scene.Run(20);
    EXPECT_EQ(scene.world.GetPose(scene.ball).position, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(scene.world.GetVelocity(scene.ball), glm::vec3(0));
    scene.world.WakeUp(scene.ball);
    scene.Run(50);
    EXPECT_NEAR(scene.world.GetPose(scene.ball).position.y, kBallRadius, 0.01f);
}

// A target hung with gravity off sleeps from its first still step, and a ball that hits it
// wakes it and knocks it away.
TEST(Body, ABodyHungStillWithGravityOffSleepsAtOnceAndAHitWakesIt) {
    FloorScene scene;
    BodyDef targetDef = StaticBox("target", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
    // StaticBox only supplies the box and its place; the type is changed before the body is
    // created.
    targetDef.type = BodyType::Dynamic;
    targetDef.useGravity = false;
    const BodyHandle target = scene.world.CreateBody(targetDef);
    scene.Run(3);
    EXPECT_TRUE(scene.world.IsSleeping(target));

    // The ball starts 1.8 m from the near face of the target and covers 0.16 m a step, so it
    // arrives within a dozen of the 30 steps. Its own gravity is off to keep it at the target's
    // height.
    scene.world.SetPose(scene.ball, Pose{{-2, 2, 0}});
    scene.world.SetUseGravity(scene.ball, false);
    scene.world.SetVelocity(scene.ball, {8, 0, 0});
    scene.Run(30);
    EXPECT_FALSE(scene.world.IsSleeping(target));
    EXPECT_GT(scene.world.GetPose(target).position.x, 0.3f);
}

TEST(Body, AKinematicPaddleMovedByPosePushesTheBall) {
    FloorScene scene;
    BodyDef paddleDef = StaticBox("paddle", {-1, 0.3f, 0}, {0.1f, 0.3f, 0.5f});
    paddleDef.type = BodyType::Kinematic;
    const BodyHandle paddle = scene.world.CreateBody(paddleDef);
    // Lets the ball come to rest at x = 0 before the paddle starts from x = -1.
    scene.Run(50);
    // The pose moves 0.05 m per 0.02 s step, and the world must derive a velocity from that for
    // the push to work. The paddle ends at x = 1, so a ball beyond 1 was carried along and not
    // passed through.
    for (int i = 1; i <= 40; ++i) {
        scene.world.SetPose(paddle, Pose{{-1 + 0.05f * i, 0.3f, 0}});  // 2.5 m/s
        scene.world.AutoStep();
    }
    EXPECT_GT(scene.world.GetVelocity(scene.ball).x, 1.0f);
    EXPECT_GT(scene.world.GetPose(scene.ball).position.x, 1.0f);
}

TEST(Body, AKinematicBodyThatStopsStandsStillAndHoldsABallWhereverItWasPut) {
    // Steps leave still kinematic bodies alone; stopping, moving and teleporting must still tell.
    PhysicsWorld world;
    BodyDef shelfDef = StaticBox("shelf", {0, 0, 0}, {1, 0.05f, 1});
    shelfDef.type = BodyType::Kinematic;
    const BodyHandle shelf = world.CreateBody(shelfDef);
    for (int i = 1; i <= 10; ++i) {
        world.SetPose(shelf, Pose{{0.05f * i, 0, 0}});  // 2.5 m/s
        world.AutoStep();
    }
    ASSERT_NEAR(world.GetVelocity(shelf).x, 2.5f, 0.01f);
    // With no new pose the derived velocity must drop to zero and not keep its last value, or the
    // shelf would go on dragging what lies on it.
    for (int i = 0; i < 20; ++i) world.AutoStep();
    EXPECT_EQ(world.GetVelocity(shelf), glm::vec3(0));
    // Away and back by teleports, after standing long enough to be left alone.
    world.SetPose(shelf, Pose{{0, -20, 0}}, /*teleport=*/true);
    world.AutoStep();
    // This is the very place where the shelf stood before it was sent away. A teleport also must
    // not count as motion, which the zero velocity at the end confirms.
    world.SetPose(shelf, Pose{{0.5f, 0, 0}}, /*teleport=*/true);
    BodyDef ballDef = BallDef();
    ballDef.bounciness = 0;
    ballDef.pose.position = {0.5f, 1, 0};
    const BodyHandle ball = world.CreateBody(ballDef);
    for (int i = 0; i < 100; ++i) world.AutoStep();
    // Half the shelf's thickness plus the ball's radius is the height of a ball resting on it.
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.05f + kBallRadius, 0.01f);
    EXPECT_EQ(world.GetVelocity(shelf), glm::vec3(0));
}

TEST(Body, AStaticBodyMovedUnderABallHoldsIt) {
    // Static bounds are not refreshed every step; moving the body must refresh them.
    PhysicsWorld world;
    const BodyHandle shelf = world.CreateBody(StaticBox("shelf", {0, -20, 0}, {1, 0.05f, 1}));
    BodyDef ballDef = BallDef();
    ballDef.bounciness = 0;
    ballDef.pose.position = {0, 1, 0};
    const BodyHandle ball = world.CreateBody(ballDef);
    // One step is taken with the shelf far below, so its old bounds have been in use before it is
    // moved under the falling ball.
    world.AutoStep();
    world.SetPose(shelf, Pose{{0, 0, 0}});
    for (int i = 0; i < 100; ++i) world.AutoStep();
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.05f + kBallRadius, 0.01f);
}

TEST(Body, ADisabledBodyIsOutOfTheWorldAndComesBackAsItWas) {
    FloorScene scene;
    scene.world.SetPose(scene.ball, Pose{{0, 3, 0}});
    scene.world.SetVelocity(scene.ball, {2, 0, 0});
    // Unlike Sleep, which clears the velocity, disabling keeps it: the ball still reports 2 m/s
    // after 20 steps and moves on with it once enabled.
    scene.world.SetEnabled(scene.ball, false);
    EXPECT_FALSE(scene.world.IsEnabled(scene.ball));
    scene.Run(20);
    EXPECT_EQ(scene.world.GetPose(scene.ball).position, glm::vec3(0, 3, 0));
    EXPECT_EQ(scene.world.GetVelocity(scene.ball), glm::vec3(2, 0, 0));
    int visited = 0;
    scene.world.ForEachAwakeDynamicBody([&](BodyHandle, std::uint64_t, const Pose&) { ++visited; });
    // A disabled body is left out of this walk even though it still has a velocity.
    EXPECT_EQ(visited, 0);

    scene.world.SetEnabled(scene.ball, true);
    scene.Run(1);
    EXPECT_GT(scene.world.GetPose(scene.ball).position.x, 0.0f);
    scene.world.ForEachAwakeDynamicBody([&](BodyHandle body, std::uint64_t userValue, const Pose& pose) {
        ++visited;
        EXPECT_EQ(body, scene.ball);
        EXPECT_EQ(userValue, 7u);
        EXPECT_EQ(pose.position, scene.world.GetPose(scene.ball).position);
    });
    EXPECT_EQ(visited, 1);
}

TEST(Body, ABodyTurnedKinematicStopsAndTurnedDynamicFallsAgain) {
    FloorScene scene;
    scene.world.SetPose(scene.ball, Pose{{0, 2, 0}});
    scene.Run(10);
    scene.world.SetType(scene.ball, BodyType::Kinematic);
    // Read after the change of type and compared exactly, since a kinematic body with no new pose
    // must not drift at all. The ball was falling until then, so a velocity left over would show.
    const float held = scene.world.GetPose(scene.ball).position.y;
    scene.Run(20);
    EXPECT_EQ(scene.world.GetPose(scene.ball).position.y, held);
    scene.world.SetType(scene.ball, BodyType::Dynamic);
    scene.Run(100);
    EXPECT_NEAR(scene.world.GetPose(scene.ball).position.y, kBallRadius, 0.01f);
}

TEST(Body, GravityCanBeTurnedOffPerBodyAndChangedForTheWorld) {
    FloorScene scene;
    scene.world.SetPose(scene.ball, Pose{{0, 2, 0}});
    scene.world.SetUseGravity(scene.ball, false);
    scene.Run(20);
    // Exact equality holds because the ball has neither velocity nor any force on it.
    EXPECT_EQ(scene.world.GetPose(scene.ball).position.y, 2.0f);
    scene.world.SetUseGravity(scene.ball, true);
    // Gravity now points up. Over 20 steps, 0.4 s, it lifts the ball by about 0.5 * 9.81 * 0.16 =
    // 0.78 m, well above the 0.5 m asked for.
    scene.world.SetGravity({0, 9.81f, 0});
    scene.Run(20);
    EXPECT_GT(scene.world.GetPose(scene.ball).position.y, 2.5f);
}

TEST(Body, AnExplosionThrowsNearBodiesAwayAndLeavesFarOnesAlone) {
    // Gravity is zero, so any velocity must come from the explosion.
    PhysicsWorld world(engine::PhysicsSettings{{0, 0, 0}, 0.02f});
    BodyDef crate = StaticBox("crate", {1, 0, 0}, {0.2f, 0.2f, 0.2f});
    crate.type = BodyType::Dynamic;
    const BodyHandle near = world.CreateBody(crate);
    crate.pose.position = {-4, 0, 0};
    const BodyHandle far = world.CreateBody(crate);
    // The explosion at the origin reaches 3 m. One crate is 1 m away; the other is at 4 m, with
    // its nearest face still at 3.8 m.
    for (BodyHandle body : {near, far}) world.AddExplosionForce(body, 10, {0, 0, 0}, 3, 0, engine::ForceMode::Impulse);
    EXPECT_GT(world.GetVelocity(near).x, 1.0f);
    EXPECT_EQ(world.GetVelocity(far), glm::vec3(0));
}

TEST(Body, AStaleHandleReachesNothingEvenWhenItsSlotIsReused) {
    FloorScene scene;
    const BodyHandle old = scene.ball;
    scene.world.DestroyBody(old);
    BodyDef crate = StaticBox("crate", {0, 1, 0}, {0.2f, 0.2f, 0.2f});
    const BodyHandle fresh = scene.world.CreateBody(crate);
    // The new crate gets the slot the ball left, so the index alone cannot tell the two apart; the
    // rest of the handle must make the old one invalid. The pose set through it then has no effect
    // on the crate.
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_FALSE(scene.world.IsValid(old));
    scene.world.SetPose(old, Pose{{5, 5, 5}});
    EXPECT_EQ(scene.world.GetPose(fresh).position, glm::vec3(0, 1, 0));
    EXPECT_EQ(scene.world.GetTag(old), "");
    // The floor and the new crate.
    EXPECT_EQ(scene.world.BodyCount(), 2u);
}

}  // namespace
