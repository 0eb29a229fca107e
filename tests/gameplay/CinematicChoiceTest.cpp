// Which throws get the cinematic camera: the rule of the scene, the prediction, the level.

#include <gtest/gtest.h>

#include "gameplay/CinematicChoice.h"

namespace {

// One row of the table: the scene's rule, the two facts known about a throw, and whether the
// camera is wanted for it.
struct RuleCase {
    SlowMotionParameter rule;
    bool predictedGoal;
    bool finishesLevel;
    bool wanted;
};

TEST(CinematicChoice, EachRuleWantsExactlyItsThrows) {
    // OnlyLastRing needs both flags at once, so all four of its combinations are listed.
    // AllFailShoots follows a predicted miss, AllGoalShoots a predicted goal, whether or not the
    // throw finishes the level.
    const RuleCase cases[] = {
        {SlowMotionParameter::OnlyLastRing, true, true, true},
        {SlowMotionParameter::OnlyLastRing, true, false, false},
        {SlowMotionParameter::OnlyLastRing, false, true, false},
        {SlowMotionParameter::OnlyLastRing, false, false, false},
        {SlowMotionParameter::AllFailShoots, false, false, true},
        {SlowMotionParameter::AllFailShoots, true, false, false},
        {SlowMotionParameter::AllFailShoots, true, true, false},
        {SlowMotionParameter::AllGoalShoots, true, false, true},
        {SlowMotionParameter::AllGoalShoots, true, true, true},
        {SlowMotionParameter::AllGoalShoots, false, false, false},
        {SlowMotionParameter::Always, false, false, true},
        {SlowMotionParameter::Always, true, false, true},
        {SlowMotionParameter::Always, true, true, true},
    };
    // EXPECT keeps the loop going after a failed row, and the message names the inputs of that
    // row.
    for (const RuleCase& c : cases)
        EXPECT_EQ(CinematicWanted(c.rule, c.predictedGoal, c.finishesLevel), c.wanted)
            << "rule " << static_cast<int>(c.rule) << ", goal " << c.predictedGoal << ", finishes " << c.finishesLevel;
}

TEST(CinematicChoice, LevelsZeroAndOneAlwaysShowItAndLaterOnesOnlyOnMultiplesOfTheModule) {
    struct LevelCase {
        int levelIndex;
        int module;
        bool shows;
    };
    // With module 3, level 1 shows although 1 is no multiple of 3, while 4 leaves a remainder of 1
    // and does not. The row {4, -2} matters because 4 % -2 is 0 in C++: a bare remainder test
    // would show it.
    const LevelCase cases[] = {
        {0, 3, true}, {1, 3, true}, {2, 3, false}, {3, 3, true}, {4, 3, false}, {6, 3, true}, {7, 3, false},
        {2, 1, true}, {17, 1, true},
        // A module below 1 divides nothing: only the first two levels.
        {0, 0, true}, {1, 0, true}, {2, 0, false}, {4, -2, false},
    };
    for (const LevelCase& c : cases)
        EXPECT_EQ(LevelShowsCinematic(c.levelIndex, c.module), c.shows) << "level " << c.levelIndex << ", module " << c.module;
}

}  // namespace
