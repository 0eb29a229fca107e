// A backboard on a sprung hinge swings when the ball hits it and settles back, awake enough
// not to fall asleep tilted.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "RingPointScene.h"

namespace {

using engine::BodyHandle;
using engine::JointHandle;
using engine::PhysicsWorld;

// Hangs a board by its top edge with a ball waiting 1.5 in front of it. The ball has no velocity
// until a test gives it one, usually -10 in z, which takes about 0.14 s to reach the board.
struct BoardScene {
    PhysicsWorld world;
    BodyHandle board, ball;
    JointHandle hinge;

    // `tilt` (radians about x) hangs the board turned on its hinge, off balance unless 0.
    explicit BoardScene(float spring = 500.0f, float damper = 60.0f, float tilt = 0.0f) {
        engine::BodyDef boardDef = physics_test::StaticBox("board", {0, 3.35f, 0}, {0.9f, 0.525f, 0.025f});
        boardDef.pose.rotation = glm::angleAxis(tilt, glm::vec3(1, 0, 0));
        // Keeps the top edge at y = 3.875 whatever the tilt, by stepping back from the pivot along
        // the turned half height. Tilt 0 puts the centre at y = 3.35; tilt 0.2 puts it at about y
        // = 3.360, z = -0.104.
        boardDef.pose.position = glm::vec3(0, 3.875f, 0) - boardDef.pose.rotation * glm::vec3(0, 0.525f, 0);
        boardDef.type = engine::BodyType::Dynamic;
        boardDef.mass = 15.0f;
        boardDef.bounciness = 0.8f;
        board = world.CreateBody(boardDef);
        engine::HingeDef hingeDef;
        hingeDef.body = board;
        // In the board's own frame: the middle of its top edge, half its height above the centre.
        hingeDef.anchor = {0, 0.525f, 0};
        hingeDef.useLimits = true;
        hingeDef.minAngle = -0.35f;
        hingeDef.maxAngle = 0.35f;
        hingeDef.spring = spring;
        hingeDef.damper = damper;
        hinge = world.CreateHinge(hingeDef);

        engine::BodyDef ballDef = physics_test::BallDef();
        // Without gravity the ball flies level at y = 3.2 and strikes 0.675 below the pivot, which
        // gives the hit leverage to turn the board.
        ballDef.useGravity = false;
        ballDef.pose.position = {0, 3.2f, 1.5f};
        ball = world.CreateBody(ballDef);
    }
};

TEST(Hinge, ABoardSwingsWhenHitAndSettlesBack) {
    BoardScene scene;
    scene.world.SetVelocity(scene.ball, {0, 0, -10});
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        scene.world.AutoStep();
        widest = std::max(widest, std::abs(scene.world.GetHingeAngle(scene.hinge)));
    }
    EXPECT_GT(widest, 0.02f) << widest;
    // The limit is 0.35; the extra 0.02 allows for a small overshoot.
    EXPECT_LT(widest, 0.35f + 0.02f);
    EXPECT_GT(scene.world.GetVelocity(scene.ball).z, 0.5f);  // bounced back off it

    // Takes the ball out so that nothing disturbs the board while it settles.
    scene.world.SetEnabled(scene.ball, false);
    for (int i = 0; i < 100; ++i) scene.world.AutoStep();
    EXPECT_LT(std::abs(scene.world.GetHingeAngle(scene.hinge)), 0.002f);
    EXPECT_LT(glm::length(scene.world.GetAngularVelocity(scene.board)), 0.01f);
    // The pivot held: the board's centre hangs where it started.
    EXPECT_NEAR(scene.world.GetPose(scene.board).position.y, 3.35f, 0.003f);
    EXPECT_NEAR(scene.world.GetPose(scene.board).position.z, 0.0f, 0.003f);
}

TEST(Hinge, ABoardWithoutSpringSwingsPastWhereASprungOneStops) {
    // Each call builds a fresh scene, so the two swings start alike and differ only in spring and
    // damper.
    auto widestSwing = [](float spring, float damper) {
        BoardScene scene(spring, damper);
        scene.world.SetVelocity(scene.ball, {0, 0, -10});
        float widest = 0;
        for (int i = 0; i < 100; ++i) {
            scene.world.AutoStep();
            widest = std::max(widest, std::abs(scene.world.GetHingeAngle(scene.hinge)));
        }
        return widest;
    };
    // The limits still hold the free board near 0.35, so the sprung one has to stay below about
    // half of that.
    EXPECT_GT(widestSwing(0, 0), 2 * widestSwing(500, 60));
}

TEST(Hinge, AGentlySwingingBoardDoesNotFallAsleepTilted) {
    BoardScene scene(0.0f, 3.0f);  // a pendulum with a damper, no spring
    // A third of the usual mass, so the board swings with less weight behind it.
    scene.world.SetMass(scene.board, 5.0f);
    scene.world.SetVelocity(scene.ball, {0, 0, -10});
    for (int i = 0; i < 20; ++i) scene.world.AutoStep();
    scene.world.SetEnabled(scene.ball, false);
    for (int i = 0; i < 750; ++i) scene.world.AutoStep();
    // A board that fell asleep partway would keep its tilt, and 750 more steps would not bring it
    // down. Ending near 0 shows that it stayed awake until it hung straight.
    EXPECT_LT(std::abs(scene.world.GetHingeAngle(scene.hinge)), 0.01f);
}

// A board hung still needs no two seconds of stillness to sleep; a hit wakes it all the same.
TEST(Hinge, ABoardHungStillSleepsAtOnceAndAHitWakesIt) {
    BoardScene scene;
    scene.world.SetEnabled(scene.ball, false);
    // Only three steps, far fewer than two seconds' worth, so sleeping here must come from the
    // board hanging balanced.
    for (int i = 0; i < 3; ++i) scene.world.AutoStep();
    EXPECT_TRUE(scene.world.IsSleeping(scene.board));

    scene.world.SetEnabled(scene.ball, true);
    scene.world.SetVelocity(scene.ball, {0, 0, -10});
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        scene.world.AutoStep();
        widest = std::max(widest, std::abs(scene.world.GetHingeAngle(scene.hinge)));
    }
    EXPECT_GT(widest, 0.02f);
    EXPECT_GT(scene.world.GetVelocity(scene.ball).z, 0.5f);
}

TEST(Hinge, ABoardHungOffBalanceSwingsInsteadOfSleeping) {
    // With no spring and a tilt of 0.2, the centre is about 0.104 to one side of the pivot, so
    // gravity has something to turn. Putting the board to sleep for being still at the start would
    // freeze it there.
    BoardScene scene(0.0f, 0.0f, 0.2f);
    scene.world.SetEnabled(scene.ball, false);
    for (int i = 0; i < 10; ++i) scene.world.AutoStep();
    EXPECT_FALSE(scene.world.IsSleeping(scene.board));
    EXPECT_LT(std::abs(scene.world.GetHingeAngle(scene.hinge)), 0.19f);  // on its way down
}

TEST(Hinge, AHingedBoardLeavesAndReturnsWithItsHinge) {
    BoardScene scene;
    scene.world.SetEnabled(scene.board, false);
    for (int i = 0; i < 10; ++i) scene.world.AutoStep();
    scene.world.SetEnabled(scene.board, true);
    // If the hinge had not come back with the board, these 50 steps would let it fall far below
    // its height.
    for (int i = 0; i < 50; ++i) scene.world.AutoStep();
    EXPECT_NEAR(scene.world.GetPose(scene.board).position.y, 3.35f, 0.003f);  // still held, not fallen
}

TEST(Hinge, MovingTheConnectedAnchorCarriesTheBoard) {
    BoardScene scene;
    // The new anchor is a world position 0.5 above the old pivot, so the board's centre should
    // follow from 3.35 to 3.85.
    scene.world.SetHingeConnectedAnchor(scene.hinge, {0, 3.875f + 0.5f, 0});
    for (int i = 0; i < 100; ++i) scene.world.AutoStep();
    EXPECT_NEAR(scene.world.GetPose(scene.board).position.y, 3.85f, 0.01f);
}

TEST(Hinge, DestroyingTheBodyDestroysItsHinge) {
    BoardScene scene;
    scene.world.DestroyBody(scene.board);
    EXPECT_FALSE(scene.world.IsValid(scene.hinge));
    // Stepping once more shows that the world no longer tries to solve a hinge whose body is gone.
    EXPECT_TRUE(scene.world.AutoStep());
}

}  // namespace
