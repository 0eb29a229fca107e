// Contact hooks through the scene tree: once per entry, the same from automatic and hand steps,
// and never about an object that is gone.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/routine/Routine.h"

namespace {

using engine::SceneObject;
using physics_scene_test::BodyOf;
using physics_scene_test::LogOf;
using physics_scene_test::PhysicsFixture;

// The test parameter of both parameterized suites in this file, so that every expectation in them
// is held against automatic and hand steps alike.
enum class Stepping { Automatic, ByHand };

// Runs `steps` physics steps either way: frames with automatic simulation, or hand steps.
void Advance(PhysicsFixture& f, Stepping stepping, int steps) {
    if (stepping == Stepping::Automatic) {
        f.Frames(steps);
        return;
    }
    // Hand steps are made with automatic simulation off, and it is switched on again afterwards so
    // that later calls to Frames step the world as before.
    f.physics.SetAutoSimulation(false);
    // ASSERT_TRUE needs a function returning void. A failure leaves just this function, and the
    // calling test goes on to its own checks.
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(f.physics.StepByHand(0.02f));
    f.physics.SetAutoSimulation(true);
}

class InBothStepKinds : public testing::TestWithParam<Stepping> {};

TEST_P(InBothStepKinds, ATriggerAndTheFloorHearOfABallOncePerEntryAndSoDoesTheBall) {
    PhysicsFixture f;
    SceneObject& floor = f.AddFloor();
    // The zone spans y from 1 to 2, between the ball's start at 3 m and the floor, so one fall
    // passes through the trigger and then ends in a collision.
    SceneObject& zone = f.AddBox("Zone", "zone", {0, 1.5f, 0}, {1, 0.5f, 1}, /*trigger=*/true);
    SceneObject& ball = f.AddBall({0, 3, 0});
    f.Frames(1);

    Advance(f, GetParam(), 200);
    EXPECT_EQ(LogOf(zone).Count("trigger", "Ball"), 1);
    EXPECT_EQ(LogOf(ball).Count("trigger", "Zone"), 1);
    EXPECT_EQ(LogOf(floor).Count("collision", "Ball"), 1) << "a bouncing, resting ball is one entry";
    EXPECT_EQ(LogOf(ball).Count("collision", "Floor"), 1);
    EXPECT_EQ(LogOf(zone).heard.front().thisCollider, zone.GetComponent<engine::Collider>());
    EXPECT_EQ(LogOf(zone).heard.front().otherCollider, ball.GetComponent<engine::Collider>());

    // Lifting the ball out of both the floor contact and the zone ends the old entries, so the
    // second fall must be reported anew. The logs are not cleared: the 2s below are totals over
    // both falls.
    BodyOf(ball).SetPosition({0, 3, 0});
    BodyOf(ball).SetVelocity({0, 0, 0});
    Advance(f, GetParam(), 200);
    EXPECT_EQ(LogOf(zone).Count("trigger", "Ball"), 2);
    EXPECT_EQ(LogOf(floor).Count("collision", "Ball"), 2);
}

TEST_P(InBothStepKinds, ATriggerRidingOnABodyNeverHearsThatBodyButStillHearsTheFloor) {
    PhysicsFixture f;
    SceneObject& floor = f.AddFloor();
    SceneObject& crate = f.AddBox("Crate", "crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    crate.AddComponent<engine::RigidBody>().SetMass(5.0f);
    // The position is in world space, so the zone's centre lies 1 m below the crate's. It reaches
    // up to y = 0.6 while the crate's underside is at 0.5, which gives the 0.1 m overlap with its
    // own body that must stay unreported.
    SceneObject& zone = f.AddBox("Zone", "zone", {0, 0, 0}, {0.6f, 0.6f, 0.6f}, /*trigger=*/true, &crate);
    f.Frames(1);

    Advance(f, GetParam(), 150);
    EXPECT_EQ(LogOf(zone).Count("trigger", "Crate"), 0) << "it overlaps its own body from the start";
    EXPECT_EQ(LogOf(crate).Count("trigger", "Zone"), 0);
    EXPECT_EQ(LogOf(zone).Count("trigger", "Floor"), 1) << "the crate landed, its trigger reaching below it";
    // The crate starts 0.5 m above the floor and lands well within the 3 s of steps.
    EXPECT_EQ(LogOf(floor).Count("collision", "Crate"), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, InBothStepKinds, testing::Values(Stepping::Automatic, Stepping::ByHand),
                         [](const testing::TestParamInfo<Stepping>& info) {
                             return info.param == Stepping::ByHand ? "ByHand" : "Automatic";
                         });

// Counts the per-step hooks and the routine resumptions that a hand step must not cause.
class StepWatcher : public engine::Component {
public:
    int fixedUpdates = 0;
    int resumedAfterStep = 0;

protected:
    void Start() override { StartRoutine(Watch()); }
    void FixedUpdate() override { ++fixedUpdates; }
    engine::Routine Watch() {
        for (;;) {
            // Suspends until the next physics step has run, so the endless loop counts one
            // resumption per step and does not block the engine.
            co_await engine::NextPhysicsStep();
            ++resumedAfterStep;
        }
    }
};

TEST(SceneContacts, HandStepsMoveBodiesAndRunContactHooksButNoStepHooksNetsOrFixedTime) {
    PhysicsFixture f;
    physics_scene_test::RingPointObjects point(f);
    auto& watcher = f.scene.CreateObject("Watcher").AddComponent<StepWatcher>();
    // Gives the watcher time to start its routine and the net time to be built. The counters and
    // times read next are the baseline that hand steps must leave untouched.
    f.Frames(3);
    const int fixedUpdates = watcher.fixedUpdates;
    const int resumed = watcher.resumedAfterStep;
    const double fixedTime = f.Time().FixedTime();
    const auto steps = f.Time().PhysicsStepCount();
    auto& cloth = *point.net->GetComponent<engine::Cloth>();
    ASSERT_TRUE(cloth.HasNet());
    std::vector<glm::vec3> netBefore, netAfter;
    cloth.GetNodes(netBefore);

    point.Throw(physics_test::kSwish);  // off the rim, through the goal trigger and the net
    f.physics.SetAutoSimulation(false);
    // 1.5 s of flight, long enough to reach the rim, pass the goal and drop below 1 m. No frame
    // runs after this loop, so the checks see hand steps alone.
    for (int i = 0; i < 75; ++i) ASSERT_TRUE(f.physics.StepByHand(0.02f));
    f.physics.SetAutoSimulation(true);

    EXPECT_GT(LogOf(*point.ring).Count("collision", "Ball"), 0);
    EXPECT_EQ(LogOf(*point.goal).Count("trigger", "Ball"), 1);
    EXPECT_EQ(LogOf(*point.ball).Count("trigger", "Goal"), 1);
    EXPECT_LT(point.ball->GetTransform().Position().y, 1.0f) << "the ball flew and fell";
    cloth.GetNodes(netAfter);
    // Every node must be exactly where it was, although the ball passed through the net on its way
    // down.
    EXPECT_EQ(netBefore, netAfter) << "nets move in automatic steps only";
    EXPECT_EQ(cloth.ContactCount(), 0);
    EXPECT_EQ(watcher.fixedUpdates, fixedUpdates);
    EXPECT_EQ(watcher.resumedAfterStep, resumed);
    EXPECT_EQ(f.Time().FixedTime(), fixedTime);
    EXPECT_EQ(f.Time().PhysicsStepCount(), steps);
}

// At 25 m/s the ball moves 0.5 m per step, while it overlaps the 0.05 m thick trigger over just
// 0.05 + 0.24 = 0.29 m of its path. Looking at the positions after each step could miss it, so the
// path between them has to count.
TEST(SceneContacts, AFastBallThroughAThinTriggerIsReportedAndOneBesideItIsNot) {
    for (float speed : {5.0f, 15.0f, 25.0f}) {
        // The second offset is the trigger's half width plus the ball's radius plus 0.05 m, 0.42 m
        // in all, so the ball passes beside it with a 5 cm gap.
        for (float offset : {0.0f, 0.25f + physics_test::kBallRadius + 0.05f}) {
            SCOPED_TRACE(testing::Message() << speed << " m/s, " << offset << " m off the middle");
            PhysicsFixture f;
            SceneObject& thin = f.AddBox("Thin", "goal", {0, 5, 0}, {0.25f, 0.025f, 0.25f}, /*trigger=*/true);
            SceneObject& ball = f.AddBall({offset, 5.4f, 0.1f});
            BodyOf(ball).SetVelocity({0, -speed, 0});
            f.Frames(10);
            EXPECT_EQ(LogOf(thin).Count("trigger", "Ball"), offset == 0.0f ? 1 : 0);
        }
    }
}

// Destroys, at once, the object named `victim` when it hears of anything.
class Destroyer : public engine::Component {
public:
    std::string victim;

protected:
    void OnTriggerEnter(const engine::TriggerContact&) override {
        // Destroys in the middle of dispatch, while other events of the same step may still be
        // waiting. Once the victim is gone Find returns null and later entries do nothing.
        if (SceneObject* target = Object().GetScene()->Find(victim)) GetEngine().DestroyImmediate(*target);
    }
};

class PendingEvents : public testing::TestWithParam<Stepping> {};

// The ball enters First and Second in the same step, and First's hook destroys Second while the
// events about it are pending. Neither the ball nor anyone else may then be told of Second.
TEST_P(PendingEvents, OfAnObjectDestroyedBeforeTheyAreDispatchedAreDropped) {
    PhysicsFixture f;
    // Two triggers at the same place: the ball enters both in one step.
    SceneObject& first = f.AddBox("First", "zone", {0, 1, 0}, {1, 0.5f, 1}, /*trigger=*/true);
    f.AddBox("Second", "zone", {0, 1, 0}, {1, 0.5f, 1}, /*trigger=*/true);
    first.AddComponent<Destroyer>().victim = "Second";
    // The ball's underside is at 1.58 m and the triggers' top at 1.5 m, so it starts outside and
    // enters both within the 30 steps.
    SceneObject& ball = f.AddBall({0, 1.7f, 0});
    f.Frames(1);
    const std::size_t bodies = f.physics.World().BodyCount();

    Advance(f, GetParam(), 30);
    EXPECT_EQ(f.scene.Find("Second"), nullptr);
    EXPECT_EQ(LogOf(first).Count("trigger", "Ball"), 1);
    // Compares the whole log and not a count, so an entry about an object that no longer exists
    // would show under whatever name it carried.
    EXPECT_EQ(LogOf(ball).Others(), std::vector<std::string>{"trigger First"}) << "nothing about Second";
    EXPECT_EQ(f.physics.World().BodyCount(), bodies - 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, PendingEvents, testing::Values(Stepping::Automatic, Stepping::ByHand),
                         [](const testing::TestParamInfo<Stepping>& info) {
                             return info.param == Stepping::ByHand ? "ByHand" : "Automatic";
                         });

TEST(SceneContacts, ABallDestroyedByAContactHookLeavesTheWorldAndIsHeardOfNoMore) {
    PhysicsFixture f;
    f.AddFloor();
    SceneObject& zone = f.AddBox("Zone", "zone", {0, 1.5f, 0}, {1, 0.5f, 1}, /*trigger=*/true);
    zone.AddComponent<Destroyer>().victim = "Ball";
    f.AddBall({0, 3, 0});
    f.Frames(200);
    EXPECT_EQ(f.scene.Find("Ball"), nullptr);
    // The zone lies above the floor, so the ball is destroyed on the way down and the floor must
    // not hear of it, even though 4 s are simulated.
    EXPECT_EQ(LogOf(*f.scene.Find("Floor")).Count("collision"), 0);
    // The floor and the zone remain.
    EXPECT_EQ(f.physics.World().BodyCount(), 2u);
}

}  // namespace
