// The speech bubble over a target placed on the street's ring point: when its teases come and
// go, and that a throw in flight leaves it as it is.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/RingDestructible.h"
#include "gameplay/RingDestructibleController.h"
#include "gameplay/RingDestructibleEmojiController.h"
#include "gameplay/RingDestructibleFixture.h"

namespace {

using namespace ring_destructible_test;
using EmojiType = RingDestructibleEmojiController::EmojiType;

struct BubbleMoment {
    double after;     // s of game time since the ring point became current
    bool shooting;    // a throw is in flight from the previous moment to this one
    bool shown;
};

TEST(RingDestructibleEmoji, TeasesThreeTenthsOfASecondAfterActivationForTwoSecondsEveryTenSecondsAndHoldsStillDuringAThrow) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    f.Place(0);
    const RingDestructibleEmojiController& emoji = *f.Target(0).EmojiController();
    const double start = f.Now();
    const std::vector<BubbleMoment> moments{
        {0.2, false, false},  {0.4, false, true},   {2.2, false, true},    {2.4, false, false},
        {10.2, false, false}, {10.4, false, true},  {12.4, false, false},  {20.4, false, true},
        // The tease shown when the throw leaves stays through it, and goes once it lands.
        {23.0, true, true},   {23.1, false, false}, {30.4, false, true},
    };
    for (const BubbleMoment& moment : moments) {
        f.targetsMatch.shooting = moment.shooting;
        while (f.Now() - start < moment.after) f.test.Frames(1);
        SCOPED_TRACE("at " + std::to_string(moment.after) + " s");
        EXPECT_EQ(emoji.IsShown(), moment.shown);
        if (moment.shown) {
            const std::vector<std::string>& teases = emoji.Texts(EmojiType::Tease);
            EXPECT_NE(std::find(teases.begin(), teases.end(), emoji.Text()), teases.end());
        }
    }
}

TEST(RingDestructibleEmoji, AFullResetHidesTheBubbleAtOnceAndStartsTheTeasingOver) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    f.Place(1);
    const RingDestructibleEmojiController& emoji = *f.Target(0).EmojiController();
    f.RunFor(0.5);
    ASSERT_TRUE(emoji.IsShown());
    f.controller->ResetState(true);
    EXPECT_FALSE(emoji.IsShown());
    f.RunFor(0.2);
    EXPECT_FALSE(emoji.IsShown());
    f.RunFor(0.2);
    EXPECT_TRUE(emoji.IsShown());
}

}  // namespace
