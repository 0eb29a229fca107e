/*
 * Steps a game timer through frames of chosen length and checks how many whole seconds its named
 * counters receive. On a frame the timer rounds game time up, credits the difference from its mark
 * to the running counters and to a global total, and moves the mark. Starting and stopping move a
 * key between the running and the stopped counters and keep its seconds; a call that does not fit
 * the key's state logs a warning and leaves the value alone. The tests read the timer's containers
 * directly as well as its getters.
 */
#include "core/GameTimer.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

class GameTimerTest : public testing::Test {
protected:
    // One frame of `seconds` (game time at scale 1).
    void Frame(double seconds) {
        test.frameSeconds = seconds;
        test.Frames(1);
    }

    // The order matters: the scene is opened from `test` and the timer is created in the scene,
    // and members are initialised from top to bottom.
    testing_support::TestEngine test;
    engine::Scene& scene = test.OpenScene();
    GameTimer& timer = scene.CreateObject("GameTimer").AddComponent<GameTimer>();
};

TEST_F(GameTimerTest, CreditsEachStartedSecondOfGameTimeOnce) {
    timer.StartTimer("quest", 0);
    Frame(1.0);
    Frame(1.0);
    Frame(1.0);   // game time 3: the mark is 3
    EXPECT_EQ(timer.GetTime("quest"), 3);
    Frame(0.2);   // 3.2: credits 4 - 3
    EXPECT_EQ(timer.GetTime("quest"), 4);
    Frame(0.7);   // 3.9: nothing new
    EXPECT_EQ(timer.GetTime("quest"), 4);
    Frame(0.2);   // 4.1
    EXPECT_EQ(timer.GetTime("quest"), 5);
    EXPECT_EQ(timer.GetGlobalTime(), 5);
}

TEST_F(GameTimerTest, FollowsTheTimeScale) {
    timer.StartTimer("quest", 0);
    // At scale 0 ten one-second frames add no game time, so nothing is credited. At 0.5 the
    // four-second frame below adds 2 seconds.
    test.engine->GetTime().SetTimeScale(0.0);
    for (int i = 0; i < 10; ++i) Frame(1.0);
    EXPECT_EQ(timer.GetTime("quest"), 0);
    test.engine->GetTime().SetTimeScale(0.5);
    Frame(4.0);
    EXPECT_EQ(timer.GetTime("quest"), 2);
}

TEST_F(GameTimerTest, AFocusChangeMovesTheMarkSoTheTimeBeforeItIsNotCredited) {
    timer.StartTimer("quest", 0);
    Frame(1.0);
    timer.SetEnabled(false);   // three seconds pass without the timer's per-frame step
    Frame(1.0);
    Frame(1.0);
    Frame(1.0);
    timer.SetEnabled(true);
    test.engine->SendApplicationFocus(true);   // game time 4: the mark moves to 4
    // Game time becomes 4.5, which rounds up to 5, and 5 - 4 credits one second on top of the
    // first: 2. With the mark still at 1 the credit would be 4 and the counter would read 5.
    Frame(0.5);
    EXPECT_EQ(timer.GetTime("quest"), 2);
}

TEST_F(GameTimerTest, AStoppedCounterResumesFromItsSeconds) {
    testing_support::LogCapture log;
    timer.StartTimer("quest", 12);
    timer.StopTimer("quest");
    EXPECT_TRUE(timer.activeTimersKeys.empty());
    // A start value of 0 resumes a stopped counter without a word, while the 5 further down is
    // ignored with a warning. The stored 12 wins both times.
    timer.StartTimer("quest", 0);
    EXPECT_EQ(timer.GetTime("quest"), 12);
    EXPECT_EQ(log.Size(), 0u);

    timer.StopTimer("quest");
    timer.StartTimer("quest", 5);
    EXPECT_EQ(timer.GetTime("quest"), 12);
    EXPECT_EQ(log.Count("Try to start timer <quest> twice! Initial time was ignored"), 1u);
    EXPECT_TRUE(timer.inactiveTimers.empty());
    EXPECT_EQ(timer.activeTimersKeys, std::vector<std::string>{"quest"});
}

TEST_F(GameTimerTest, StartingARunningCounterWarnsAndChangesNothing) {
    testing_support::LogCapture log;
    timer.StartTimer("quest", 7);
    timer.StartTimer("quest", 30);
    EXPECT_EQ(timer.GetTime("quest"), 7);
    // The key must be listed once: a second entry would be credited again, giving 9 instead of 8
    // below.
    EXPECT_EQ(timer.activeTimersKeys, std::vector<std::string>{"quest"});
    timer.AddSecondsToAllActiveTimers(1);
    EXPECT_EQ(timer.GetTime("quest"), 8);   // credited once, not twice
    EXPECT_EQ(log.Count("already running"), 1u);
}

TEST_F(GameTimerTest, StoppingACounterThatIsNotRunningWarnsAndChangesNothing) {
    testing_support::LogCapture log;
    timer.StopTimer("never");
    timer.StartTimer("quest", 3);
    timer.StopTimer("quest");
    timer.StopTimer("quest");
    // The second stop must not overwrite the stored 3, and the unknown key must not gain an entry.
    // Each of these two calls logs one warning.
    EXPECT_EQ(timer.inactiveTimers.at("quest"), 3);
    EXPECT_FALSE(timer.inactiveTimers.count("never"));
    EXPECT_EQ(log.Count("is not running"), 2u);
}

TEST_F(GameTimerTest, ReadsRunningStoppedAndUnknownCounters) {
    testing_support::LogCapture log;
    // An unknown key reads as 0 without a warning, as the empty log a few lines down confirms.
    EXPECT_EQ(timer.GetTime("never"), 0);
    timer.StartTimer("a", 4);
    timer.StartTimer("b", 9);
    timer.StopTimer("b");
    EXPECT_EQ(timer.GetTime("a"), 4);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(timer.GetTime("b"), 9);
    EXPECT_EQ(log.Count("Timer is inactive, but time value was returned"), 1u);

    // Returns the old value and sets the counter to zero where it is: "a" goes on running, "b"
    // stays among the stopped ones.
    EXPECT_EQ(timer.GetTimeAndReset("a"), 4);
    EXPECT_EQ(timer.GetTime("a"), 0);
    EXPECT_EQ(timer.GetTimeAndReset("b"), 9);
    EXPECT_EQ(timer.inactiveTimers.at("b"), 0);
    EXPECT_EQ(timer.GetTimeAndReset("never"), 0);
}

TEST_F(GameTimerTest, CleaningForgetsTheKeyEverywhere) {
    timer.StartTimer("a", 1);
    timer.StartTimer("b", 2);
    timer.StopTimer("b");
    timer.CleanTimer("a");
    timer.CleanTimer("b");
    EXPECT_TRUE(timer.activeTimers.empty());
    EXPECT_TRUE(timer.inactiveTimers.empty());
    // Running counters are tracked in a map and in a key list, so cleaning has to clear both.
    EXPECT_TRUE(timer.activeTimersKeys.empty());
    timer.AddSecondsToAllActiveTimers(5);
    EXPECT_EQ(timer.GetGlobalTime(), 5);   // the total counts even with no counter running
}

} // namespace
