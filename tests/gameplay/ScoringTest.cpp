/*
 * Checks how goals turn into points, from the arithmetic of one ball type's configuration up to
 * the system that picks the configuration and the card level. A configuration turns a level into a
 * note of scores, and a grade then selects one of them. The system finds the level through the
 * deck, which reads the same inventory that the tests fill, unless the caller passes a level.
 * NextGoal also moves the series of perfect goals, a state that GetPoints leaves untouched and
 * that the bonus calculation reads.
 */
#include "collection/DeckSystem.h"
#include "gameplay/ScoringSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using profile::BallType;

// Sets the fields these tests vary; the others, such as the combo bonus coefficient, keep their
// defaults.
ScoringConfig Config(int bouncingStarter, int perfectStarter, float bouncingCoeff, float perfectCoeff, int startedLevel) {
    ScoringConfig config;
    config.bouncingStarterScore = bouncingStarter;
    config.perfectStarterScore = perfectStarter;
    config.bouncingCoeff = bouncingCoeff;
    config.perfectCoeff = perfectCoeff;
    config.startedLevel = startedLevel;
    return config;
}

// Each level n adds (startedLevel + n) x coeff and the sum is rounded up at every step, not once
// at the end. With starter 1 and coeff 0.3, five levels run 1.3 to 2, 2.6 to 3, 3.9 to 4, 5.2 to 6
// and 7.5 to 8. Rounding only the final sum, 5.5, would give 6, so the level 5 row catches that
// change.
TEST(ScoringConfig, PointsGrowStepByStepWithTheCardLevel) {
    struct Case {
        ScoringConfig config;
        int level, bouncing, perfect;
    };
    const ScoringConfig example = Config(10, 20, 1.5f, 2.5f, 0);
    const Case cases[] = {
        {example, 0, 10, 20},
        {example, -4, 10, 20},   // below 1: the starter scores
        {example, 1, 12, 23},
        {example, 2, 15, 28},
        {Config(10, 20, 1.5f, 2.5f, 2), 1, 15, 28},   // startedLevel 2: the first step adds 3 x coeff
        {Config(10, 20, 1.5f, 2.5f, -3), 1, 12, 23},  // a negative startedLevel counts as 0
        // The remote defaults of the three rarities, against a single-precision model of the rule.
        {Config(1, 2, 0.3f, 0.6f, 0), 1, 2, 3},
        {Config(1, 2, 0.3f, 0.6f, 0), 5, 8, 13},
        {Config(1, 2, 0.3f, 0.6f, 0), 40, 265, 510},
        {Config(3, 6, 0.3f, 0.6f, 7), 3, 12, 23},
        {Config(5, 10, 0.25f, 0.5f, 15), 2, 14, 27},
    };
    for (const Case& c : cases) {
        const ScoringNote note = c.config.ComputeScore(c.level);
        EXPECT_EQ(note.bouncingScore, c.bouncing) << "level " << c.level << ", started " << c.config.startedLevel;
        EXPECT_EQ(note.perfectScore, c.perfect) << "level " << c.level << ", started " << c.config.startedLevel;
        EXPECT_EQ(note.luckyScore, c.perfect);
        // This field stays at 1 whatever the level, yet GetScore does not use it for an Ok goal,
        // which earns the bouncing points.
        EXPECT_EQ(note.okScore, 1);
        EXPECT_EQ(note.minLevel, c.level < 1 ? 0 : c.level);
    }
}

TEST(ScoringConfig, GradesMapToTheirPoints) {
    const ScoringConfig config = Config(10, 20, 1.5f, 2.5f, 0);
    EXPECT_EQ(config.GetScore(GoalType::Ok, 2), 15) << "Ok is worth the bouncing points";
    EXPECT_EQ(config.GetScore(GoalType::Bouncing, 2), 15);
    EXPECT_EQ(config.GetScore(GoalType::Perfect, 2), 28);
    EXPECT_EQ(config.GetScore(GoalType::Lucky, 2), 28) << "a lucky goal is worth a perfect one";
    // A value outside the named grades must yield 0 rather than fall through to some other grade's
    // points.
    EXPECT_EQ(config.GetScore(static_cast<GoalType>(4), 2), 0);
}

TEST(ScoringConfig, ACraftedHugeLevelIsCappedAndSaturates) {
    const ScoringConfig config = Config(1, 2, 1000.0f, 1000.0f, 0);
    const ScoringNote huge = config.ComputeScore(std::numeric_limits<int>::max());
    const ScoringNote cap = config.ComputeScore(ScoringConfig::kMaxLevel);
    // Not a timing assertion: the cap shows as equal results above it.
    EXPECT_EQ(huge.perfectScore, cap.perfectScore);
    EXPECT_EQ(huge.bouncingScore, std::numeric_limits<int>::max()) << "1000 x 10000^2 / 2 overflows an int";
    // A sum that wrapped around instead of saturating could come out negative.
    EXPECT_GE(huge.perfectScore, 0);
}

// Member order matters: the deck is built on the inventory and the scoring system keeps a pointer
// to the deck, so each must be declared after what it uses.
class ScoringSystemTest : public testing::Test {
protected:
    profile::Inventory inventory;
    DeckSystem deck{inventory};
    ScoringSystem scoring{{{BallType::Ball01_Starter, Config(10, 20, 1.5f, 2.5f, 0)},
                           {BallType::Ball08_Rainbow, Config(5, 10, 0.25f, 0.5f, 15)}},
                          &deck};
};

TEST_F(ScoringSystemTest, PointsUseTheLevelOfThePlayersCard) {
    EXPECT_EQ(scoring.GetPoints({GoalType::Perfect, BallType::Ball01_Starter}), 20) << "no card: level 0";
    deck.AddCardToCollection(BallType::Ball01_Starter, 3);   // level 2
    EXPECT_EQ(scoring.GetPoints({GoalType::Perfect, BallType::Ball01_Starter}), 28);
    // The card is at level 2 by now, which would give 15; the explicit level 1 gives 12.
    EXPECT_EQ(scoring.GetPoints({GoalType::Bouncing, BallType::Ball01_Starter}, 1), 12) << "a given level wins";
}

TEST_F(ScoringSystemTest, CardLevelsFromAFileCannotHangTheScore) {
    // The card goes straight into the inventory, bypassing the deck's own way of adding cards, as
    // loaded data could. The lookup must still find it and cap its level.
    inventory.cards.push_back(profile::NewBallCard(BallType::Ball08_Rainbow, std::numeric_limits<std::int32_t>::max()));
    const int points = scoring.GetPoints({GoalType::Perfect, BallType::Ball08_Rainbow});
    EXPECT_EQ(points, Config(5, 10, 0.25f, 0.5f, 15).ComputeScore(ScoringConfig::kMaxLevel).perfectScore);
}

TEST_F(ScoringSystemTest, ThePerfectSeriesGrowsOnPerfectsAndEndsOnAnythingElse) {
    const Goal perfect{GoalType::Perfect, BallType::Ball01_Starter};
    // The return value is the plain score: the second perfect in a row also gives 20, since the
    // series bonus is a separate call.
    EXPECT_EQ(scoring.NextGoal(perfect), 20);
    EXPECT_EQ(scoring.NextGoal(perfect), 20);
    EXPECT_EQ(scoring.PerfectSeriesLength(), 2);
    EXPECT_EQ(scoring.GetPoints(perfect), 20);
    EXPECT_EQ(scoring.PerfectSeriesLength(), 2) << "GetPoints leaves the series alone";
    EXPECT_EQ(scoring.NextGoal({GoalType::Bouncing, BallType::Ball01_Starter}), 10);
    EXPECT_EQ(scoring.PerfectSeriesLength(), 0);
    scoring.NextGoal(perfect);
    scoring.NextGoal({GoalType::Lucky, BallType::Ball01_Starter});
    EXPECT_EQ(scoring.PerfectSeriesLength(), 0) << "lucky is not perfect";
    scoring.NextGoal(perfect);
    scoring.Reset();
    EXPECT_EQ(scoring.PerfectSeriesLength(), 0);
}

TEST_F(ScoringSystemTest, TheSeriesBonusUsesTheTypesCoefficient) {
    const Goal perfect{GoalType::Perfect, BallType::Ball01_Starter};
    // With an empty series the factor is 1.1 x 0 + 1 = 1, so the score comes back unchanged.
    EXPECT_EQ(scoring.GetScoreWithPerfectSeriesCoeff(20, BallType::Ball01_Starter), 20);
    scoring.NextGoal(perfect);
    scoring.NextGoal(perfect);
    EXPECT_EQ(scoring.GetScoreWithPerfectSeriesCoeff(20, BallType::Ball01_Starter), 64);   // ceil((1.1 x 2 + 1) x 20)
}

TEST_F(ScoringSystemTest, OverridingReplacesOrAddsAConfiguration) {
    scoring.OverrideScoringNode(BallType::Ball01_Starter, Config(1, 2, 0.3f, 0.6f, 0));
    EXPECT_EQ(scoring.GetPoints({GoalType::Perfect, BallType::Ball01_Starter}), 2);
    scoring.OverrideScoringNode(BallType::Ball05_Blue, Config(3, 6, 0.3f, 0.6f, 7));
    // Without a card the level is 0, so the starter score 3 is returned and startedLevel 7 plays
    // no part.
    EXPECT_EQ(scoring.GetPoints({GoalType::Bouncing, BallType::Ball05_Blue}), 3);
}

TEST_F(ScoringSystemTest, ATypeWithoutConfigurationScoresNothingAndIsLoggedOnce) {
    // The capture must exist before the first call, because the later call for the same type is
    // expected to stay silent.
    testing_support::LogCapture log;
    const Goal goal{GoalType::Perfect, BallType::Ball12_Brick};
    EXPECT_EQ(scoring.NextGoal(goal), 0);
    EXPECT_EQ(scoring.GetPoints(goal), 0);
    EXPECT_EQ(log.Count("[ScoringSystem]"), 1u) << log.Text();
}

TEST(ScoringSystem, TheSceneListReadsFromJson) {
    // The configuration is partial on purpose: fields left out of the JSON keep their defaults, as
    // the 1.1 combo coefficient shows below.
    const nlohmann::json json = {{"ballType", "Ball05_Blue"}, {"config", {{"bouncingStarterScore", 4}, {"perfectCoeff", 2.0}}}};
    ScoringByBallType entry;
    engine::JsonReader reader(json, "scene.json");
    ASSERT_TRUE(entry.ReadJson(reader)) << reader.Error();
    EXPECT_EQ(entry.ballType, BallType::Ball05_Blue);
    EXPECT_EQ(entry.config.bouncingStarterScore, 4);
    EXPECT_FLOAT_EQ(entry.config.perfectCoeff, 2.0f);
    EXPECT_FLOAT_EQ(entry.config.perfectComboBonusCoeff, 1.1f);

    // The type name lacks the suffix carried by names such as Ball05_Blue, and the read must fail
    // instead of settling on a default type.
    const nlohmann::json bad = {{"ballType", "Ball10"}, {"config", nlohmann::json::object()}};
    engine::JsonReader badReader(bad, "scene.json");
    EXPECT_FALSE(entry.ReadJson(badReader));
}

} // namespace
