/*
 * Builds body definitions and a ready-made scene for the physics tests. StaticBox, BallDef and
 * RimParts return plain definitions that a test can alter before creating bodies from them.
 * RingPointScene's constructor puts them together in one world, hinging the board after creating
 * it and making the net only once the rim exists, since each needs the other's handle. Throw then
 * resets the ball and launches it, and the test steps the world itself.
 */
#pragma once

// A world the size of one ring point, shared by the physics tests and benchmarks: ground, a
// pole, a backboard on a sprung hinge, a rim of 12 capsules (one static compound tagged
// "ring"), a net hanging from it, income and goal triggers, ten house boxes and a ball.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Physics.h"

namespace physics_test {

inline constexpr glm::vec3 kHoopCenter{0.0f, 3.05f, 0.0f};
inline constexpr glm::vec3 kBallStart{0.0f, 1.6f, 4.5f};
inline constexpr float kBallRadius = 0.12f;
inline constexpr float kRimRadius = 0.23f;
inline constexpr int kRimParts = 12;

// Uses the tag as the name too. Callers that need a moving box start from this and change the
// type, as the board does below.
inline engine::BodyDef StaticBox(const char* tag, glm::vec3 position, glm::vec3 halfExtents) {
    engine::BodyDef def;
    def.name = tag;
    def.tag = tag;
    def.type = engine::BodyType::Static;
    def.shape = engine::ShapeDef::Box(halfExtents);
    def.pose.position = position;
    return def;
}

// Tests also use this for copies of the ball, so changing a value here changes the copies along
// with it.
inline engine::BodyDef BallDef() {
    engine::BodyDef def;
    def.name = "Ball";
    def.tag = "ball";
    def.userValue = 7;
    def.shape = engine::ShapeDef::Sphere(kBallRadius);
    def.mass = 0.6f;
    def.bounciness = 0.7f;
    def.friction = 0.5f;
    def.drag = 0.05f;
    def.pose.position = kBallStart;
    return def;
}

// The rim as capsules between 12 points of a circle, in the rim body's frame.
inline std::vector<engine::ColliderPart> RimParts() {
    std::vector<engine::ColliderPart> parts;
    for (int i = 0; i < kRimParts; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kRimParts;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kRimParts;
        const glm::vec3 p0(kRimRadius * std::cos(a0), 0.0f, kRimRadius * std::sin(a0));
        const glm::vec3 p1(kRimRadius * std::cos(a1), 0.0f, kRimRadius * std::sin(a1));
        const glm::vec3 chord = p1 - p0;
        engine::ColliderPart part;
        // The chord is about 0.119 long. Adding one radius of 0.01 at each end makes 0.139, so
        // neighbouring parts leave no gap where they meet.
        part.shape = engine::ShapeDef::Capsule(0.01f, glm::length(chord) + 0.02f, engine::Axis::X);
        part.position = (p0 + p1) * 0.5f;
        // Turning by an angle t about y takes the x axis to (cos t, 0, -sin t), hence the minus on
        // z. For i = 0 the chord is about (-0.031, 0, 0.115), which gives -105 degrees.
        part.rotation = glm::angleAxis(std::atan2(-chord.z, chord.x), glm::vec3(0, 1, 0));
        part.tag = "ring";
        // Gives each part its own value, 100 to 111, in order around the rim.
        part.userValue = static_cast<std::uint64_t>(100 + i);
        parts.push_back(part);
    }
    return parts;
}

struct RingPointScene {
    engine::PhysicsWorld world;
    engine::BodyHandle ground, pole, board, rim, income, goal, ball;
    std::vector<engine::BodyHandle> houses;
    engine::JointHandle hinge;
    engine::NetHandle net;

    // Without a net, `net` keeps its default handle. The bodies are created in the same order
    // either way, so tests can compare the two kinds of scene bit for bit.
    explicit RingPointScene(bool withNet = true) {
        ground = world.CreateBody(StaticBox("floor", {0, -0.5f, 0}, {30, 0.5f, 30}));
        pole = world.CreateBody(StaticBox("pole", {0, 1.75f, -1.0f}, {0.08f, 1.75f, 0.08f}));

        engine::BodyDef boardDef = StaticBox("board", {0, 3.35f, -0.35f}, {0.9f, 0.525f, 0.025f});
        boardDef.type = engine::BodyType::Dynamic;
        boardDef.mass = 15.0f;
        boardDef.bounciness = 0.5f;
        board = world.CreateBody(boardDef);
        engine::HingeDef hingeDef;
        hingeDef.name = "Tube";
        hingeDef.body = board;
        // The middle of the board's top edge in its own frame, which is y = 3.875 in the world.
        hingeDef.anchor = {0, 0.525f, 0};
        hingeDef.axis = {1, 0, 0};
        hingeDef.useLimits = true;
        hingeDef.minAngle = -0.35f;
        hingeDef.maxAngle = 0.35f;
        hingeDef.spring = 500.0f;
        hingeDef.damper = 60.0f;
        hinge = world.CreateHinge(hingeDef);

        engine::BodyDef rimDef;
        rimDef.name = "Ring";
        rimDef.tag = "ring";
        rimDef.type = engine::BodyType::Static;
        rimDef.shape = engine::ShapeDef::Compound();
        rimDef.parts = RimParts();
        // The rim is a static body of its own, not part of the board, so a swinging board does not
        // move it.
        rimDef.pose.position = kHoopCenter;
        rimDef.bounciness = 0.6f;
        rim = world.CreateBody(rimDef);

        // One definition serves both triggers. Income sits at y = 3.17 and goal at y = 2.90, so a
        // ball dropping through the hoop meets income first.
        engine::BodyDef trigger;
        trigger.type = engine::BodyType::Static;
        trigger.isTrigger = true;
        trigger.shape = engine::ShapeDef::Cylinder(0.2f, 0.05f);
        trigger.name = trigger.tag = "income";
        trigger.pose.position = kHoopCenter + glm::vec3(0, 0.12f, 0);
        income = world.CreateBody(trigger);
        trigger.name = trigger.tag = "goal";
        trigger.pose.position = kHoopCenter - glm::vec3(0, 0.15f, 0);
        goal = world.CreateBody(trigger);

        for (float z : {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f}) {
            for (float x : {-7.0f, 7.0f}) houses.push_back(world.CreateBody(StaticBox("house", {x, 3, z}, {2, 3, 2})));
        }

        ball = world.CreateBody(BallDef());
        if (withNet) {
            engine::NetDef netDef;
            netDef.name = "Net";
            netDef.rim = rim;
            net = world.CreateNet(netDef);
            // Comes last because it needs the handles of both the net and the ball.
            world.LinkNetBall(net, ball);
        }
    }

    // Puts the ball back at the stand and throws it.
    void Throw(glm::vec3 velocity, glm::vec3 spin = {-1, 0, 0}) {
        // Pose, velocity and spin are all overwritten, so nothing of the ball's earlier motion
        // carries into the new throw. The rotation is the identity, written w first.
        world.SetPose(ball, engine::Pose{kBallStart, {1, 0, 0, 0}});
        world.SetVelocity(ball, velocity);
        world.SetAngularVelocity(ball, spin);
    }
};

// A throw from the stand that drops through the hoop.
inline constexpr glm::vec3 kSwish{0.0f, 6.36f, -4.5f};

}  // namespace physics_test
