// The net: it gives under the ball it is linked to, touches nothing else, pushes nothing but
// that ball, and moves only in automatic steps.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RingPointScene.h"

namespace {

using engine::BodyHandle;
using engine::Pose;
using physics_test::kHoopCenter;
using physics_test::RingPointScene;

// Pairs nodes by index, so `to` needs at least as many as `from`. Two empty lists give 0.
float Farthest(const std::vector<glm::vec3>& from, const std::vector<glm::vec3>& to) {
    float farthest = 0;
    for (std::size_t i = 0; i < from.size(); ++i) farthest = std::max(farthest, glm::length(to[i] - from[i]));
    return farthest;
}

std::vector<glm::vec3> Nodes(const engine::PhysicsWorld& world, engine::NetHandle net) {
    std::vector<glm::vec3> nodes;
    world.GetNetNodes(net, nodes);
    return nodes;
}

// Lets the net come to rest, so that later movement can be put down to the ball.
void Settle(RingPointScene& scene, int steps = 100) {
    for (int i = 0; i < steps; ++i) scene.world.AutoStep();
}

// Drops `ball` from above the hoop, straight down its middle, for `steps` automatic steps.
void DropThroughHoop(RingPointScene& scene, BodyHandle ball, int steps) {
    // The ball starts 0.6 above the rim. With `steps` at 0 this only places it and sets it
    // falling, which leaves the caller free to step and watch the contacts itself.
    scene.world.SetPose(ball, Pose{kHoopCenter + glm::vec3(0, 0.6f, 0)});
    scene.world.SetVelocity(ball, {0, -1, 0});
    for (int i = 0; i < steps; ++i) scene.world.AutoStep();
}

TEST(Net, ItHangsFromTheRimAndGivesUnderTheBallFallingThrough) {
    RingPointScene scene;
    Settle(scene);
    // The nodes come top ring first, 12 of them, and the last node belongs to the bottom of the
    // net; the checks below depend on that order.
    const std::vector<glm::vec3> hanging = Nodes(scene.world, scene.net);
    for (int s = 0; s < 12; ++s) {  // the top ring sits on the rim
        EXPECT_NEAR(hanging[static_cast<std::size_t>(s)].y, kHoopCenter.y, 1e-4f);
    }
    EXPECT_LT(hanging.back().y, kHoopCenter.y - 0.3f);

    scene.world.SetPose(scene.ball, Pose{kHoopCenter + glm::vec3(0, 0.6f, 0)});
    scene.world.SetVelocity(scene.ball, {0, -1, 0});
    float deepest = 0;
    int touched = 0;
    for (int i = 0; i < 40; ++i) {
        scene.world.AutoStep();
        deepest = std::max(deepest, Farthest(hanging, Nodes(scene.world, scene.net)));
        // Adds 1 for each step with contact, however many contacts there were in it.
        touched += scene.world.GetNetContactCount(scene.net) > 0;
    }
    EXPECT_GT(deepest, 0.03f);
    EXPECT_GT(touched, 0);
    EXPECT_LT(scene.world.GetPose(scene.ball).position.y, kHoopCenter.y - 0.5f);  // it went through

    // The same drop without a net is faster.
    RingPointScene bare(false);
    // Both scenes go through the same 100 steps before their drop, so the net is the only
    // difference between them.
    Settle(bare);
    DropThroughHoop(bare, bare.ball, 40);
    EXPECT_LT(bare.world.GetPose(bare.ball).position.y, scene.world.GetPose(scene.ball).position.y);
}

TEST(Net, ABallItIsNotLinkedToFallsThroughAsIfThereWereNoNet) {
    RingPointScene scene;
    // Undoes the link that the scene's constructor made.
    scene.world.ClearNetBalls(scene.net);
    Settle(scene);
    const std::vector<glm::vec3> hanging = Nodes(scene.world, scene.net);
    RingPointScene bare(false);
    Settle(bare);
    for (int i = 0; i < 40; ++i) {
        if (i == 0) {
            // Called with 0 steps, so each ball is only put in place; the two worlds then advance
            // side by side and can be compared after every step.
            DropThroughHoop(scene, scene.ball, 0);
            DropThroughHoop(bare, bare.ball, 0);
        }
        scene.world.AutoStep();
        bare.world.AutoStep();
        const glm::vec3 a = scene.world.GetPose(scene.ball).position;
        const glm::vec3 b = bare.world.GetPose(bare.ball).position;
        // Compares bits instead of allowing a tolerance, which would hide a faint push from the
        // net.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "step " << i;
    }
    EXPECT_EQ(scene.world.GetNetContactCount(scene.net), 0);
    // The net may still creep a little as it hangs, hence a millimetre of slack.
    EXPECT_LT(Farthest(hanging, Nodes(scene.world, scene.net)), 1e-3f);
}

TEST(Net, ItNeverPushesTheBoardItHangsFrom) {
    // A hinged board carrying its own rim parts and the net: the net's weight and the ball
    // passing through must not turn it.
    engine::PhysicsWorld world;
    engine::BodyDef boardDef;
    boardDef.name = boardDef.tag = "board";
    boardDef.shape = engine::ShapeDef::Compound();
    boardDef.parts = physics_test::RimParts();
    boardDef.pose.position = kHoopCenter;
    boardDef.mass = 2.0f;
    boardDef.useGravity = false;  // only the net could turn it
    const BodyHandle board = world.CreateBody(boardDef);
    engine::HingeDef hingeDef;
    hingeDef.body = board;
    hingeDef.anchor = {0, 0, -0.3f};  // hinged behind the rim: the net's weight would tip it
    hingeDef.spring = 50;
    hingeDef.damper = 5;
    const engine::JointHandle hinge = world.CreateHinge(hingeDef);
    engine::NetDef netDef;
    netDef.rim = board;
    const engine::NetHandle net = world.CreateNet(netDef);
    engine::BodyDef ballDef = physics_test::BallDef();
    // Falling down the middle, a ball of radius 0.12 clears the rim's capsules by about 0.09, so
    // it does not knock the board itself.
    ballDef.pose.position = kHoopCenter + glm::vec3(0, 0.6f, 0);
    const BodyHandle ball = world.CreateBody(ballDef);
    world.LinkNetBall(net, ball);

    int touched = 0;
    for (int i = 0; i < 100; ++i) {
        world.AutoStep();
        touched += world.GetNetContactCount(net) > 0;
        // Exactly zero, at every step: the spring would pull a small turn back, so a tolerance or
        // a look at the end alone could miss it.
        ASSERT_EQ(world.GetHingeAngle(hinge), 0.0f) << "step " << i;
    }
    // Shows that the ball did meet the net; otherwise the angle staying at 0 would say little.
    EXPECT_GT(touched, 0);
}

TEST(Net, HandStepsLeaveItWhereItIsAndLetTheBallPassThrough) {
    RingPointScene scene;
    Settle(scene);
    DropThroughHoop(scene, scene.ball, 0);
    // Stops at the first contact, or after 40 steps; the assertion below then makes sure that it
    // was a contact that ended the loop.
    for (int i = 0; i < 40 && scene.world.GetNetContactCount(scene.net) == 0; ++i) scene.world.AutoStep();
    ASSERT_GT(scene.world.GetNetContactCount(scene.net), 0);  // the ball is in the net now
    const std::vector<glm::vec3> before = Nodes(scene.world, scene.net);
    const glm::vec3 velocity = scene.world.GetVelocity(scene.ball);
    for (int i = 0; i < 10; ++i) scene.world.StepByHand(0.02f);
    const std::vector<glm::vec3> after = Nodes(scene.world, scene.net);
    EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof(glm::vec3)), 0);
    // Free fall with the ball's little drag: nothing held it back.
    float free = velocity.y;
    // Repeats the fall one step at a time: drag scales the speed by exp(-0.05 * 0.02), about
    // 0.999, then gravity takes off 0.1962. From -3 the first step gives about -3.193.
    for (int i = 0; i < 10; ++i) free = free * std::exp(-physics_test::BallDef().drag * 0.02f) - 9.81f * 0.02f;
    EXPECT_NEAR(scene.world.GetVelocity(scene.ball).y, free, 1e-3f);
}

// One case of the test below: the two scales handed to SetNetWorldScales, and the range in which
// the lag must fall.
struct Jump {
    float velocityScale;
    float accelerationScale;
    float leastLag;  // m: how far the farthest node may trail behind the rim...
    float mostLag;   // ...at least and at most, one step after the jump
};

// googletest finds this through the argument's type, so it has to live in Jump's namespace. It
// puts readable scales in a failure message in place of raw bytes.
void PrintTo(const Jump& jump, std::ostream* out) {
    *out << "scales " << jump.velocityScale << ", " << jump.accelerationScale;
}

class NetWorldScales : public testing::TestWithParam<Jump> {};

TEST_P(NetWorldScales, ARimThatJumpsCarriesTheNetAsFarAsItsScalesSay) {
    engine::PhysicsWorld world;
    engine::BodyDef rimDef;
    rimDef.name = rimDef.tag = "ring";
    rimDef.type = engine::BodyType::Kinematic;
    rimDef.shape = engine::ShapeDef::Compound();
    rimDef.parts = physics_test::RimParts();
    rimDef.pose.position = kHoopCenter;
    const BodyHandle rim = world.CreateBody(rimDef);
    engine::NetDef netDef;
    netDef.rim = rim;
    const engine::NetHandle net = world.CreateNet(netDef);
    for (int i = 0; i < 100; ++i) world.AutoStep();

    world.SetNetWorldScales(net, GetParam().velocityScale, GetParam().accelerationScale);
    const glm::vec3 jump(1.5f, 0, 0);
    // Where the nodes would be if the net had moved rigidly with the rim: the settled nodes,
    // shifted by the jump.
    std::vector<glm::vec3> expected = Nodes(world, net);
    for (glm::vec3& node : expected) node += jump;
    world.SetPose(rim, Pose{kHoopCenter + jump}, true);
    world.AutoStep();
    // The distance from that rigid move. 0 means that the net was carried along whole; 1.5, the
    // length of the jump, means that a node stayed where it was.
    const float lag = Farthest(expected, Nodes(world, net));
    EXPECT_GE(lag, GetParam().leastLag);
    EXPECT_LE(lag, GetParam().mostLag);
}

// Scales of 0 carry the net along to within 0.01. Scales of 1 leave some node 0.8 to 1.5 behind,
// out of a jump of 1.5, and the middle case lies between.
INSTANTIATE_TEST_SUITE_P(Scales, NetWorldScales,
                         testing::Values(Jump{0, 0, 0, 0.01f}, Jump{0.2f, 0.5f, 0.05f, 0.5f}, Jump{1, 1, 0.8f, 1.5f}));

TEST(Net, OnlyASphereOrACapsuleCanBeItsBall) {
    // Created before the scene, and so destroyed after it: the log is captured for the scene's
    // whole life.
    physics_test::LogCapture capture;
    RingPointScene scene;
    const BodyHandle crate = scene.world.CreateBody(physics_test::StaticBox("crate", {3, 1, 0}, {0.2f, 0.2f, 0.2f}));
    scene.world.LinkNetBall(scene.net, crate);
    // The refused crate must leave the ball's link as it was, not clear it.
    EXPECT_EQ(scene.world.GetNetBalls(scene.net).sphere, scene.ball);
    EXPECT_TRUE(scene.world.GetNetBalls(scene.net).capsule.IsNull());
    EXPECT_NE(capture.Text().find("\"crate\" is neither a sphere nor a capsule"), std::string::npos);
}

TEST(Net, ANewSphereTakesTheOldSpheresSlotWhileACapsuleJoinsIt) {
    RingPointScene scene;
    Settle(scene);
    engine::BodyDef other = physics_test::BallDef();
    other.name = "Ball02";
    other.pose.position = {3, 1, 0};
    const BodyHandle second = scene.world.CreateBody(other);
    other.name = "Ball03";
    other.shape = engine::ShapeDef::Capsule(0.1f, 0.3f);
    other.pose.position = {-3, 1, 0};
    const BodyHandle capsule = scene.world.CreateBody(other);
    // A net keeps one sphere and one capsule. The second sphere pushes out the scene's ball, while
    // the capsule fills a slot that was empty.
    scene.world.LinkNetBall(scene.net, second);
    scene.world.LinkNetBall(scene.net, capsule);
    EXPECT_EQ(scene.world.GetNetBalls(scene.net).sphere, second);
    EXPECT_EQ(scene.world.GetNetBalls(scene.net).capsule, capsule);

    DropThroughHoop(scene, scene.ball, 40);  // the first ball: no longer met
    EXPECT_EQ(scene.world.GetNetContactCount(scene.net), 0);
    // The same drop with the linked ball must touch the net, which shows that the new link works
    // and not just that the old one ended.
    DropThroughHoop(scene, second, 0);
    int touched = 0;
    for (int i = 0; i < 40; ++i) {
        scene.world.AutoStep();
        touched += scene.world.GetNetContactCount(scene.net) > 0;
    }
    EXPECT_GT(touched, 0);
    scene.world.ClearNetBalls(scene.net);
    EXPECT_TRUE(scene.world.GetNetBalls(scene.net).sphere.IsNull());
    EXPECT_TRUE(scene.world.GetNetBalls(scene.net).capsule.IsNull());
}

TEST(Net, DestroyingItsBallOrItsRimLeavesTheNetSafe) {
    RingPointScene scene;
    Settle(scene, 10);
    scene.world.DestroyBody(scene.ball);
    EXPECT_TRUE(scene.world.GetNetBalls(scene.net).sphere.IsNull());
    scene.world.DestroyBody(scene.rim);
    Settle(scene, 10);
    // The front node belongs to the top ring, so it should stay at hoop height even with no rim
    // left to hold it.
    EXPECT_NEAR(Nodes(scene.world, scene.net).front().y, kHoopCenter.y, 1e-4f);
}

}  // namespace
