#include "support/TestEngine.h"
#include "Recorder.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine_testing::Journal;
using engine_testing::Recorder;
using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// A physics world that "finds" the events it was given, one batch per step.
class FakeSimulation final : public engine::PhysicsSimulation {
public:
    explicit FakeSimulation(Journal& journal) : _journal(journal) {}
    std::vector<std::vector<engine::PhysicsEvent>> batches;   // events found by each coming step
    std::vector<double> steps;

    void Step(double dt) override {
        steps.push_back(dt);
        _journal.push_back("Step");
    }
    void TakeEvents(std::vector<engine::PhysicsEvent>& out) override {
        if (batches.empty()) return;
        out = std::move(batches.front());
        batches.erase(batches.begin());
    }

private:
    Journal& _journal;
};

engine::PhysicsEvent Trigger(engine::SceneObject& receiver, engine::SceneObject& other) {
    engine::PhysicsEvent event;
    event.kind = engine::PhysicsEvent::Kind::TriggerEnter;
    event.receiver = &receiver;
    event.other = &other;
    return event;
}

engine::PhysicsEvent Hit(engine::SceneObject& receiver, engine::SceneObject& other) {
    engine::PhysicsEvent event = Trigger(receiver, other);
    event.kind = engine::PhysicsEvent::Kind::CollisionEnter;
    return event;
}

// Starts a routine that notes every physics step and every frame it is resumed after.
class Waiter : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        StartRoutine(Steps());
        StartRoutine(Frames());
    }
    engine::Routine Steps() {
        for (;;) {
            co_await engine::NextPhysicsStep();
            Note("after step");
        }
    }
    engine::Routine Frames() {
        for (;;) {
            co_await engine::NextFrame();
            Note("after frame");
        }
    }
};

class FrameLoop : public testing::Test {
protected:
    FrameLoop() {
        auto physics = std::make_unique<FakeSimulation>(journal);
        simulation = physics.get();
        scene.SetPhysics(std::move(physics));
    }
    Journal journal;
    TestEngine test{0.02};   // one physics step per frame at the default fixed step
    engine::Scene& scene = test.OpenScene();
    FakeSimulation* simulation = nullptr;
};

TEST_F(FrameLoop, RunsItsPhasesInOrder) {
    engine::SceneObject& hoop = scene.CreateObject("Hoop");
    engine::SceneObject& ball = scene.CreateObject("Ball");
    hoop.AddComponent<Waiter>(journal, "h");
    test.Frames(1);   // starts the routines
    journal.clear();

    simulation->batches = {{Trigger(hoop, ball), Hit(hoop, ball)}};
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"h.FixedUpdate", "Step", "h.OnTriggerEnter Ball", "h.OnCollisionEnter Ball", "h.after step",
                              "h.Update", "h.after frame", "h.LateUpdate"}));
}

// Destroys the other object of the first contact it hears of.
class Breaker : public engine::Component {
public:
    void OnTriggerEnter(const engine::TriggerContact& contact) override { GetEngine().DestroyImmediate(*contact.other); }
};

TEST_F(FrameLoop, EventsAboutObjectsThatAnEarlierHookDestroyedAreSkipped) {
    engine::SceneObject& hoop = scene.CreateObject("Hoop");
    engine::SceneObject& net = scene.CreateObject("Net");
    engine::SceneObject& ball = scene.CreateObject("Ball");
    hoop.AddComponent<Breaker>();
    net.AddComponent<Recorder>(journal, "n", false);
    ball.AddComponent<Recorder>(journal, "b", false);
    test.Frames(1);
    journal.clear();

    simulation->batches = {{Trigger(hoop, ball), Hit(ball, net), Hit(net, ball)}};
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"Step", "b.OnDisable", "b.OnDestroy"}));
}

// Keeps the collision it received.
class CollisionKeeper : public engine::Component {
public:
    engine::Collision last;
    int count = 0;
    void OnCollisionEnter(const engine::Collision& collision) override {
        last = collision;
        ++count;
    }
};

TEST_F(FrameLoop, CollisionsCarryTheirContactPoints) {
    engine::SceneObject& board = scene.CreateObject("Board");
    engine::SceneObject& ball = scene.CreateObject("Ball");
    auto& keeper = board.AddComponent<CollisionKeeper>();
    auto& boardCollider = board.AddComponent<CollisionKeeper>();   // stands in for the collider components
    auto& ballCollider = ball.AddComponent<CollisionKeeper>();
    test.Frames(1);

    engine::PhysicsEvent hit = Hit(board, ball);
    hit.thisCollider = &boardCollider;
    hit.otherCollider = &ballCollider;
    hit.relativeVelocity = {0.0f, -3.0f, 0.0f};
    hit.contacts.push_back({{0.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.0f}, -0.01f, &boardCollider, &ballCollider});
    simulation->batches = {{hit}};
    test.Frames(1);

    ASSERT_EQ(keeper.count, 1);
    EXPECT_EQ(keeper.last.other, &ball);
    EXPECT_EQ(keeper.last.otherCollider, &ballCollider);
    EXPECT_EQ(keeper.last.relativeVelocity, glm::vec3(0.0f, -3.0f, 0.0f));
    ASSERT_EQ(keeper.last.contacts.size(), 1u);
    EXPECT_EQ(keeper.last.contacts[0].point, glm::vec3(0.0f, 1.0f, 0.5f));
    EXPECT_EQ(keeper.last.contacts[0].normal, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(keeper.last.contacts[0].separation, -0.01f);
    EXPECT_EQ(keeper.last.contacts[0].thisCollider, &boardCollider);
    EXPECT_EQ(keeper.last.contacts[0].otherCollider, &ballCollider);
}

TEST_F(FrameLoop, WithAutomaticSimulationOffTheLoopStillRunsFixedUpdateButDoesNotStepTheWorld) {
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    simulation->SetAutoSimulation(false);
    test.Frames(3);
    EXPECT_TRUE(simulation->steps.empty());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 3);
}

struct StepCase {
    double frameSeconds;
    double timeScale;
    double fixedStep;
    int frames;
    int expectedSteps;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.frames << " frames of " << c.frameSeconds << " s at scale " << c.timeScale << ", step " << c.fixedStep;
}

class PhysicsSteps : public testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, FollowGameTimeAndTheFixedStep) {
    const StepCase& c = GetParam();
    Journal journal;
    TestEngine test(c.frameSeconds);
    engine::Scene& scene = test.OpenScene();
    auto physics = std::make_unique<FakeSimulation>(journal);
    FakeSimulation& simulation = *physics;
    scene.SetPhysics(std::move(physics));
    test.engine->GetTime().SetTimeScale(c.timeScale);
    test.engine->GetTime().SetFixedDeltaTime(c.fixedStep);
    test.Frames(c.frames);
    EXPECT_EQ(static_cast<int>(simulation.steps.size()), c.expectedSteps);
    for (double dt : simulation.steps) EXPECT_DOUBLE_EQ(dt, c.fixedStep);
    EXPECT_EQ(test.engine->GetTime().PhysicsStepCount(), c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSteps,
    testing::Values(StepCase{1.0 / 60.0, 1.0, 0.02, 60, 50},    // 50 Hz physics under 60 Hz frames
                    StepCase{0.1, 1.0, 0.02, 1, 5},             // a long frame takes several steps
                    StepCase{0.1, 0.5, 0.01, 2, 10},            // slow motion: half the time, half the step
                    StepCase{0.1, 0.0, 0.02, 5, 0},             // paused: no steps at all
                    StepCase{1.0, 1.0, 0.001, 1, 64}));         // the step limit drops the rest

TEST(Time, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    TestEngine test(0.5);
    engine::Time& time = test.engine->GetTime();
    test.Frames(2);
    time.SetTimeScale(0.25);
    test.Frames(2);
    EXPECT_EQ(time.FrameCount(), 4);
    EXPECT_DOUBLE_EQ(time.RealTime(), 2.0);
    EXPECT_DOUBLE_EQ(time.GameTime(), 1.25);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(time.RealDeltaTime(), 0.5);
}

TEST(Time, RefusesANegativeScaleAndAFixedStepThatIsNotPositive) {
    testing_support::LogCapture log;
    TestEngine test;
    engine::Time& time = test.engine->GetTime();
    time.SetTimeScale(-1.0);
    time.SetFixedDeltaTime(0.0);
    EXPECT_EQ(time.TimeScale(), 1.0);
    EXPECT_EQ(time.FixedDeltaTime(), engine::Time::kDefaultFixedDeltaTime);
    EXPECT_EQ(log.Count("refused"), 2u);
}

TEST(Time, AFrameThatNeedsTooManyStepsIsWarnedAboutOnce) {
    testing_support::LogCapture log;
    TestEngine test(1.0);
    test.engine->GetTime().SetFixedDeltaTime(0.001);
    test.Frames(3);
    EXPECT_EQ(log.Count("physics steps"), 1u);
    EXPECT_EQ(test.engine->GetTime().PhysicsStepCount(), 3 * engine::Engine::kMaxPhysicsStepsPerFrame);
}

class FocusCounter : public engine::Component {
public:
    std::vector<std::string> calls;
    void OnApplicationFocus(bool focus) override { calls.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

TEST(ApplicationEvents, ReachLiveComponentsOnly) {
    TestEngine test;
    engine::Scene& scene = test.OpenScene();
    auto& live = scene.CreateObject("Live").AddComponent<FocusCounter>();
    auto& off = scene.CreateObject("Off").AddComponent<FocusCounter>();
    off.SetEnabled(false);
    test.engine->SendApplicationFocus(false);
    test.engine->SendApplicationPause(true);
    test.engine->SendApplicationQuit();
    EXPECT_EQ(live.calls, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(off.calls.empty());
}

} // namespace
