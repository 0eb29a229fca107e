/*
 * Drives routines, written as coroutines, through the engine in frames of fixed length and checks
 * on which frame each wait lets them go on. The fixture opens a scene with one component that owns
 * the routines; starting a routine runs it at once up to its first wait, and stepping frames moves
 * it further. The coroutines report through references and pointers to locals of the test, which
 * are compared after the steps. Beyond the waits, the tests cover nesting, exceptions, the ways a
 * routine is stopped, and the order of resumption.
 */
#include "support/TestEngine.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using testing_support::TestEngine;

// Owns routines for the tests.
class Owner : public engine::Component {};

struct Fixture {
    explicit Fixture(double frame = 0.25) : test(frame) {}
    // Members are built in the order they are declared, and each initialiser below uses the one
    // before it: engine, then scene, then owner. Reordering them would read a member that is not
    // built yet.
    TestEngine test;
    engine::Scene& scene = test.OpenScene();
    Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
    std::int64_t Frame() const { return test.engine->GetTime().FrameCount(); }
};

// Runs `wait` once and records the frame it came back on.
engine::Routine WaitOnce(std::function<engine::Wait()> wait, std::int64_t* resumedOn, const engine::Time* time) {
    // The callable is a by-value parameter, so the coroutine keeps its own copy and the caller's
    // temporary may go. The two pointers are only borrowed and must stay valid until the routine
    // ends.
    co_await wait();
    *resumedOn = time->FrameCount();
}

struct WaitCase {
    const char* name;
    std::function<engine::Wait()> wait;
    double timeScale;
    std::int64_t resumesOnFrame;   // started on frame 1, frames of 0.25 s; physics steps of 0.02 s
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class Waits : public testing::TestWithParam<WaitCase> {};

TEST_P(Waits, EndOnTheFrameTheirClockSays) {
    Fixture f;
    f.test.engine->GetTime().SetTimeScale(GetParam().timeScale);
    f.test.Frames(1);
    std::int64_t resumedOn = -1;
    f.owner.StartRoutine(WaitOnce(GetParam().wait, &resumedOn, &f.test.engine->GetTime()));
    // The limit of 20 frames keeps a wait that never ends from hanging the test; resumedOn then
    // stays at -1 and the comparison fails. A predicate that already holds has set it inside
    // StartRoutine, so no further frame is run.
    for (int i = 0; i < 20 && resumedOn < 0; ++i) f.test.Frames(1);
    EXPECT_EQ(resumedOn, GetParam().resumesOnFrame);
}

// Starting on frame 1, one game second takes 1.0 / 0.25 = 4 frames and ends on frame 5. At half
// speed each frame adds only 0.125, so it takes 8 frames and ends on frame 9, while a real second
// still takes 4. A frame of 0.25 s has room for several physics steps, so the next step falls
// within frame 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Waits,
    testing::Values(WaitCase{"NextFrame", [] { return engine::NextFrame(); }, 1.0, 2},
                    WaitCase{"NextPhysicsStep", [] { return engine::NextPhysicsStep(); }, 1.0, 2},
                    WaitCase{"OneGameSecond", [] { return engine::WaitGameSeconds(1.0); }, 1.0, 5},
                    WaitCase{"OneGameSecondAtHalfSpeed", [] { return engine::WaitGameSeconds(1.0); }, 0.5, 9},
                    WaitCase{"ZeroGameSecondsStillWaitsAFrame", [] { return engine::WaitGameSeconds(0.0); }, 1.0, 2},
                    WaitCase{"OneRealSecondIgnoresTheScale", [] { return engine::WaitRealSeconds(1.0); }, 0.5, 5},
                    WaitCase{"APredicateThatHoldsGoesStraightOn", [] { return engine::WaitUntil([] { return true; }); },
                             1.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, GameSecondsStopWhileTheGameIsPaused) {
    Fixture f;
    bool done = false;
    // The flag is a parameter and not a capture: parameters are stored with the coroutine, but
    // captures live in the lambda object, which is gone once this statement ends, long before the
    // routine resumes.
    f.owner.StartRoutine([](bool& flag) -> engine::Routine {
        co_await engine::WaitGameSeconds(0.5);
        flag = true;
    }(done));
    f.test.engine->GetTime().SetTimeScale(0.0);
    f.test.Frames(10);
    EXPECT_FALSE(done);
    f.test.engine->GetTime().SetTimeScale(1.0);
    // The ten paused frames added nothing, so the whole 0.5 s is still to come: 2 frames of 0.25
    // s.
    f.test.Frames(2);
    EXPECT_TRUE(done);
}

TEST(Routines, AWaitOfOneSecondAtSixtyFramesASecondEndsOnTheSixtiethFrame) {
    Fixture f(1.0 / 60.0);
    std::int64_t resumedOn = -1;
    f.owner.StartRoutine(WaitOnce([] { return engine::WaitGameSeconds(1.0); }, &resumedOn, &f.test.engine->GetTime()));
    f.test.Frames(70);
    // In floating point, sixty additions of 1/60 need not give exactly 1.0. A sum a hair too small
    // must not push the end to frame 61; the 70 frames stepped above leave room to see such a
    // delay.
    EXPECT_EQ(resumedOn, 60);
}

TEST(Routines, APredicateIsCheckedOncePerFrame) {
    Fixture f;
    int checks = 0;
    bool open = false;
    bool passed = false;
    f.owner.StartRoutine([](int& count, bool& gate, bool& through) -> engine::Routine {
        // Capturing by reference works here because the names are the coroutine's own parameters,
        // which live as long as the wait does.
        co_await engine::WaitUntil([&] {
            ++count;
            return gate;
        });
        through = true;
    }(checks, open, passed));
    f.test.Frames(3);
    // Opened between frames, so the routine notices it only at the check in the fourth frame.
    open = true;
    f.test.Frames(1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 5);   // at the start, then once in each of the 4 frames
}

engine::Routine Child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await engine::NextFrame();
    log.push_back("child ends");
}

engine::Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begins");
    co_await Child(log);
    log.push_back("parent goes on");
    co_await Child(log);
    log.push_back("parent ends");
}

TEST(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    Fixture f;
    std::vector<std::string> log;
    const auto handle = f.owner.StartRoutine(Parent(log));
    // No frame has run yet: starting the parent carries it into the child and stops at the child's
    // wait.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    // The first frame ends the first child and, in the same frame, takes the parent on into the
    // second child's wait; the second frame finishes both. Awaiting a child costs no extra frame.
    f.test.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent goes on",
                                             "child begins", "child ends", "parent ends"}));
    EXPECT_FALSE(handle.IsRunning());
}

engine::Routine Failing() {
    // Waiting first makes the throw happen while a frame resumes the routine, not inside
    // StartRoutine.
    co_await engine::NextFrame();
    throw std::runtime_error("rim broke");
}

engine::Routine Catching(std::string& caught) {
    try {
        co_await Failing();
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST(Routines, AnExceptionReachesTheAwaitingRoutineOrEndsTheRoutineWithALogLine) {
    testing_support::LogCapture log;
    Fixture f;
    std::string caught;
    f.owner.StartRoutine(Catching(caught));
    const auto failing = f.owner.StartRoutine(Failing());
    f.test.Frames(1);
    EXPECT_EQ(caught, "rim broke");
    EXPECT_FALSE(failing.IsRunning());
    // Two routines threw, but only the one nobody awaited is logged; the caught exception leaves
    // no line.
    EXPECT_EQ(log.Count("[Routine] ended by an exception: rim broke"), 1u) << log.Text();
}

// Counts the frames it is resumed on, and whether its locals were destroyed.
engine::Routine Counting(int& frames, bool& cleanedUp) {
    // The loop below never returns, so this destructor runs only when the coroutine itself is
    // destroyed, which makes the flag proof of that. It writes through a reference, so the routine
    // must be gone before the caller's flag is.
    struct Cleanup {
        bool& flag;
        ~Cleanup() { flag = true; }
    } cleanup{cleanedUp};
    for (;;) {
        co_await engine::NextFrame();
        ++frames;
    }
}

struct StopCase {
    const char* name;
    // Receives both the fixture and the handle, so that a case can end the routine directly or
    // through its owner.
    std::function<void(Fixture&, engine::RoutineHandle&)> stop;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class Stopping : public testing::TestWithParam<StopCase> {};

TEST_P(Stopping, EndsTheRoutineAndItsHandleGoesStale) {
    Fixture f;
    int frames = 0;
    bool cleanedUp = false;
    engine::RoutineHandle handle = f.owner.StartRoutine(Counting(frames, cleanedUp));
    f.test.Frames(2);
    ASSERT_TRUE(handle.IsRunning());
    GetParam().stop(f, handle);
    f.test.Frames(3);
    // Both counted frames came before the stop; the three after it must add nothing.
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(cleanedUp);
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();   // stale: nothing happens
    EXPECT_EQ(f.test.engine->Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stopping,
    testing::Values(StopCase{"ByItsHandle", [](Fixture&, engine::RoutineHandle& h) { h.Stop(); }},
                    StopCase{"WhenItsOwnerIsDisabled", [](Fixture& f, engine::RoutineHandle&) { f.owner.SetEnabled(false); }},
                    StopCase{"WhenItsOwnerIsDeactivated",
                             [](Fixture& f, engine::RoutineHandle&) { f.owner.Object().SetActive(false); }},
                    StopCase{"WhenItsOwnerIsDestroyed",
                             [](Fixture& f, engine::RoutineHandle&) { f.test.engine->DestroyImmediate(f.owner.Object()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, AStoppedRoutineStaysStoppedWhenItsOwnerComesBack) {
    Fixture f;
    int frames = 0;
    bool cleanedUp = false;
    f.owner.StartRoutine(Counting(frames, cleanedUp));
    f.test.Frames(1);
    f.owner.SetEnabled(false);
    f.owner.SetEnabled(true);
    f.test.Frames(3);
    // Only the frame before the disabling counts: enabling the owner again does not revive its
    // routines.
    EXPECT_EQ(frames, 1);
}

engine::Routine StopsItself(engine::RoutineHandle& self, int& after) {
    co_await engine::NextFrame();
    self.Stop();
    ++after;   // runs on to the next wait
    co_await engine::NextFrame();
    ++after;
}

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    Fixture f;
    engine::RoutineHandle self;
    int after = 0;
    // The routine holds a reference to the variable assigned here. That works because it waits
    // before its first use of it, so the handle is in place by the time the next frame resumes the
    // routine.
    self = f.owner.StartRoutine(StopsItself(self, after));
    f.test.Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST(Routines, AreRefusedForAComponentThatIsNotLive) {
    testing_support::LogCapture log;
    Fixture f;
    // Disabled before the start, so the routine is turned away with a log line and its handle is
    // not running from the outset.
    f.owner.SetEnabled(false);
    int frames = 0;
    bool cleanedUp = false;
    const auto handle = f.owner.StartRoutine(Counting(frames, cleanedUp));
    f.test.Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(log.Count("not started"), 1u);
}

TEST(Routines, ResumeInTheOrderTheyStarted) {
    Fixture f;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        f.owner.StartRoutine([](std::vector<int>& o, int id) -> engine::Routine {
            for (;;) {
                co_await engine::NextFrame();
                o.push_back(id);
            }
        }(order, i));
    f.test.Frames(2);
    // Each frame resumes all three in starting order, so two frames give the sequence twice.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

} // namespace
