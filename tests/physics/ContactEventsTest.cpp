// Contact entries: one per entry, the same from automatic and hand steps, naming the parts.

#include <algorithm>

#include <gtest/gtest.h>

#include "EventLog.h"
#include "LogCapture.h"
#include "RingPointScene.h"

namespace {

using engine::BodyHandle;
using engine::ContactEvent;
using engine::ContactKind;
using engine::Pose;
using engine::StepKind;
using physics_test::BallDef;
using physics_test::EventLog;
using physics_test::StaticBox;

// A ball dropped through a thick trigger ("zone") onto the floor, where it comes to rest.
struct DropScene {
    // The zone fills y = 1 to 2 and the ball starts at 3, so it must pass right through the zone
    // before it lands on the floor at 0. Listening starts once the bodies exist.
    engine::PhysicsWorld world;
    BodyHandle floor, zone, ball;
    EventLog log;

    DropScene() {
        floor = world.CreateBody(StaticBox("floor", {0, -0.5f, 0}, {5, 0.5f, 5}));
        engine::BodyDef zoneDef = StaticBox("zone", {0, 1.5f, 0}, {1, 0.5f, 1});
        zoneDef.isTrigger = true;
        zone = world.CreateBody(zoneDef);
        engine::BodyDef ballDef = BallDef();
        ballDef.bounciness = 0;
        ballDef.pose.position = {0, 3, 0};
        ball = world.CreateBody(ballDef);
        log.Listen(world);
    }

    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this function, not
    // the calling test.
    void Run(int steps, StepKind kind) {
        for (int i = 0; i < steps; ++i) ASSERT_TRUE(kind == StepKind::ByHand ? world.StepByHand(0.02f) : world.AutoStep());
    }
};

class EntriesInBothStepKinds : public testing::TestWithParam<StepKind> {};

TEST_P(EntriesInBothStepKinds, ARestingBallAndATriggerPassedThroughAreOneEntryEachUntilTheyComeAgain) {
    DropScene scene;
    // Four seconds of steps: the ball lies on the floor for most of them, and that lasting contact
    // must not be reported again at each step.
    scene.Run(200, GetParam());
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "ball"), 1);
    EXPECT_EQ(scene.log.Count(ContactKind::CollisionEntered, "floor", "ball"), 1);
    ASSERT_EQ(scene.log.events.size(), 2u);
    for (const ContactEvent& event : scene.log.events) {
        EXPECT_EQ(event.step, GetParam());
        EXPECT_FALSE(event.points.empty());
    }

    // Lifting the ball away ends its contact with the floor, so the second fall makes a new entry
    // for both pairs. The log is not cleared, which is why the counts go to 2.
    scene.world.SetPose(scene.ball, Pose{{0, 3, 0}});
    scene.world.SetVelocity(scene.ball, {0, 0, 0});
    scene.Run(200, GetParam());
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "ball"), 2);
    EXPECT_EQ(scene.log.Count(ContactKind::CollisionEntered, "floor", "ball"), 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, EntriesInBothStepKinds, testing::Values(StepKind::Automatic, StepKind::ByHand),
                         [](const testing::TestParamInfo<StepKind>& info) {
                             return info.param == StepKind::ByHand ? "ByHand" : "Automatic";
                         });

TEST(ContactEvents, HandStepsReportExactlyWhatAutomaticStepsReport) {
    DropScene automatic, byHand;
    automatic.Run(150, StepKind::Automatic);
    // The hand steps use 0.02 s like the automatic ones, so points and normals are compared for
    // exact equality, and the events must also come in the same order.
    byHand.Run(150, StepKind::ByHand);
    ASSERT_EQ(automatic.log.events.size(), byHand.log.events.size());
    for (std::size_t i = 0; i < automatic.log.events.size(); ++i) {
        const ContactEvent& a = automatic.log.events[i];
        const ContactEvent& b = byHand.log.events[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.self.tag, b.self.tag);
        EXPECT_EQ(a.other.tag, b.other.tag);
        ASSERT_EQ(a.points.size(), b.points.size());
        for (std::size_t j = 0; j < a.points.size(); ++j) {
            EXPECT_EQ(a.points[j].point, b.points[j].point);
            EXPECT_EQ(a.points[j].normal, b.points[j].normal);
        }
    }
}

TEST(ContactEvents, ARimPartIsNamedByItsIndexTagAndUserValue) {
    for (int part : {0, 3, 6}) {  // away from the board behind the rim
        SCOPED_TRACE(part);
        physics_test::RingPointScene scene(false);
        EventLog log;
        log.Listen(scene.world);
        // Aims at the middle of the part, half an index past its start, so the ball does not touch
        // a neighbour first.
        const float angle = 6.2831853f * (static_cast<float>(part) + 0.5f) / physics_test::kRimParts;
        // The rim is a polygon of straight parts. The middle of a side is nearer to the centre
        // than its corners, by the cosine of half the angle that the side spans.
        const float middle = physics_test::kRimRadius * std::cos(3.14159265f / physics_test::kRimParts);
        const glm::vec3 above = physics_test::kHoopCenter +
                                glm::vec3(middle * std::cos(angle), 0.01f + physics_test::kBallRadius + 0.004f,
                                          middle * std::sin(angle));
        scene.world.SetPose(scene.ball, Pose{above});
        scene.world.SetVelocity(scene.ball, {0, 0, 0});
        // Stops at the first touch, so that a bounce or a roll onto another part cannot add
        // entries. The limit of 40 steps ends the loop if the ball misses.
        for (int i = 0; i < 40 && log.Count(ContactKind::CollisionEntered, "ring", "ball") == 0; ++i) {
            scene.world.StepByHand(0.02f);
        }
        ASSERT_EQ(log.Count(ContactKind::CollisionEntered, "ring", "ball"), 1);
        ContactEvent hit = *std::find_if(log.events.begin(), log.events.end(), [](const ContactEvent& e) {
            return e.kind == ContactKind::CollisionEntered && (e.self.tag == "ring" || e.other.tag == "ring");
        });
        // The ring may be on either side of the event, so it is turned round to put the ring in
        // self before the checks.
        if (hit.self.tag != "ring") hit = hit.Swapped();
        EXPECT_EQ(hit.self.body, scene.rim);
        EXPECT_EQ(hit.self.part, part);
        EXPECT_EQ(hit.self.partUserValue, static_cast<std::uint64_t>(100 + part));
        EXPECT_EQ(hit.other.body, scene.ball);
        // The ball is not made of parts and reports -1 as its index.
        EXPECT_EQ(hit.other.part, -1);
        EXPECT_EQ(hit.other.userValue, 7u);
        ASSERT_FALSE(hit.points.empty());
        // The normal points from other to self. Swapping the sides must therefore reverse it too,
        // as checked from the ball's side below.
        EXPECT_LT(hit.points[0].normal.y, -0.5f);  // from the ball above toward the rim
        const ContactEvent seenByBall = hit.Swapped();
        EXPECT_EQ(seenByBall.self.body, scene.ball);
        EXPECT_GT(seenByBall.points[0].normal.y, 0.5f);
    }
}

TEST(ContactEvents, LayersThatDoNotMeetNeverTouch) {
    engine::PhysicsWorld world;
    EventLog log;
    log.Listen(world);
    engine::BodyDef floorDef = StaticBox("floor", {0, -0.5f, 0}, {5, 0.5f, 5});
    floorDef.layer = 1u << 1;
    world.CreateBody(floorDef);
    engine::BodyDef ballDef = BallDef();
    ballDef.pose.position = {0, 1, 0};
    // Clears only the floor's bit in the ball's mask. The floor's own mask is left as it was, so a
    // refusal by one side is enough to keep the pair apart.
    ballDef.mask = engine::layers::All & ~(1u << 1);
    const BodyHandle ball = world.CreateBody(ballDef);
    for (int i = 0; i < 50; ++i) world.AutoStep();
    // After one second of free fall from y = 1 the ball is far below the floor.
    EXPECT_LT(world.GetPose(ball).position.y, -1.0f);
    EXPECT_TRUE(log.events.empty());

    // Gives the ball its full mask again; the change must take effect on a body already in the
    // world.
    world.SetLayer(ball, engine::layers::Default, engine::layers::All);
    world.SetPose(ball, Pose{{0, 1, 0}});
    world.SetVelocity(ball, {0, 0, 0});
    for (int i = 0; i < 100; ++i) world.AutoStep();
    EXPECT_NEAR(world.GetPose(ball).position.y, physics_test::kBallRadius, 0.01f);
    EXPECT_EQ(log.Count(ContactKind::CollisionEntered, "floor", "ball"), 1);
}

TEST(ContactEvents, LeavingTheWorldEndsAnEntry) {
    DropScene scene;
    scene.world.SetPose(scene.ball, Pose{{0, 1.5f, 0}});
    // The ball hangs still in the middle of the zone, so the second entry below can only come from
    // leaving and rejoining the world and not from movement.
    scene.world.SetUseGravity(scene.ball, false);
    scene.Run(5, StepKind::Automatic);
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "ball"), 1);
    scene.world.SetEnabled(scene.ball, false);
    // Steps are run while the ball is out, which lets the world see the pair end before it
    // returns.
    scene.Run(2, StepKind::Automatic);
    scene.world.SetEnabled(scene.ball, true);
    scene.Run(2, StepKind::Automatic);
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "ball"), 2);
}

TEST(ContactEvents, AMovingTriggerSeesStaticBodiesButTwoStaticBodiesNeverMeet) {
    engine::PhysicsWorld world;
    EventLog log;
    log.Listen(world);
    world.CreateBody(StaticBox("crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    world.CreateBody(StaticBox("shelf", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}));  // overlapping it
    engine::BodyDef follower = StaticBox("slowmo", {5, 0, 0}, {0.3f, 0.3f, 0.3f});
    follower.type = engine::BodyType::Kinematic;
    follower.isTrigger = true;
    const BodyHandle trigger = world.CreateBody(follower);
    world.AutoStep();
    EXPECT_TRUE(log.events.empty());
    // The trigger now spans y = 0.3 to 0.9 and both boxes reach up to 0.5, so it overlaps both at
    // once.
    world.SetPose(trigger, Pose{{0, 0.6f, 0}});
    world.AutoStep();
    world.AutoStep();
    EXPECT_EQ(log.Count(ContactKind::TriggerEntered, "slowmo", "crate"), 1);
    EXPECT_EQ(log.Count(ContactKind::TriggerEntered, "slowmo", "shelf"), 1);
    // Two events in all: the crate and the shelf overlap from the start but never report each
    // other.
    EXPECT_EQ(log.events.size(), 2u);
}

TEST(ContactEvents, ARunAheadHearsTheBallButNoPartThatTheSimulationDoesNotMove) {
    DropScene scene;
    // Starts at x = 4, clear of the zone, which ends at x = 1.
    engine::BodyDef poleDef = StaticBox("pole", {4, 1.5f, 0}, {0.1f, 0.5f, 0.1f});
    poleDef.type = engine::BodyType::Kinematic;
    const BodyHandle pole = scene.world.CreateBody(poleDef);
    const Pose inZone{{0.5f, 1.5f, 0}};

    // The pole is carried into the zone as the ball falls through it.
    const int steps = scene.world.RunAhead(100, 0.02f, [&] { scene.world.SetPose(pole, inZone); }, nullptr);
    EXPECT_EQ(steps, 100);
    EXPECT_FALSE(scene.world.RunningAhead());
    // During the run ahead the ball's entry is reported, because the simulation moves the ball.
    // The pole got into the zone only through the callback's SetPose and is not.
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "ball"), 1);
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "pole"), 0);

    // For real the zone hears the pole once; a run ahead meanwhile neither ends nor repeats it.
    scene.world.SetPose(pole, inZone);
    scene.Run(2, StepKind::Automatic);
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "pole"), 1);
    scene.world.RunAhead(20, 0.02f, nullptr, nullptr);
    scene.Run(20, StepKind::Automatic);
    // The pole has stayed in the zone since its entry, so the count must still be 1 after the run
    // ahead and 20 more real steps.
    EXPECT_EQ(scene.log.Count(ContactKind::TriggerEntered, "zone", "pole"), 1);
}

TEST(ContactEvents, TheListenerMayDestroyBodiesButCannotStepTheWorld) {
    physics_test::LogCapture capture;
    DropScene scene;
    // Starts as true, so a false at the end proves both that the listener ran and that its step
    // was refused.
    bool nestedStep = true;
    scene.world.SetContactListener([&](const ContactEvent& event) {
        if (event.kind != ContactKind::CollisionEntered) return;
        // The ball can be on either side of the event, so its side is found by tag before the body
        // is destroyed. This happens inside the step that reports the contact, and that step must
        // still finish and return true for Run.
        scene.world.DestroyBody(event.other.tag == "ball" ? event.other.body : event.self.body);
        nestedStep = scene.world.StepByHand(0.02f);
    });
    scene.Run(150, StepKind::Automatic);
    EXPECT_FALSE(scene.world.IsValid(scene.ball));
    EXPECT_FALSE(nestedStep);
    EXPECT_NE(capture.Text().find("refused"), std::string::npos);
    // The refusal lasts only as long as the listener is running; stepping works again afterwards.
    EXPECT_TRUE(scene.world.AutoStep());
}

}  // namespace
