// What the match reports of a level: its start, each lost shot with the throws of the attempt,
// the free retries on the first ring point, and the goal or skip that ends them.

#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "support/AnalyticsRecords.h"

namespace {

using game_test::GameFixture;

class FirstRingPoint : public testing::TestWithParam<bool> {};

TEST_P(FirstRingPoint, ReportsEachFreeRetryAndTheirCountWithTheGoalOrSkipThatPassesIt) {
    const bool skip = GetParam();
    GameFixture f;
    std::vector<std::string> sent;
    f.services.analytics = testing_support::AnalyticsInto([&](const platform::AnalyticsRecord& record) {
        const std::string& name = record.event.name;
        if (name == "Start level" || name == "Lose game" || name == "First Shot Fail" || name == "FirstShotFailCountBeforeGoal")
            sent.push_back(testing_support::NameAndParams(record));
    });
    f.StartLevel();
    f.Miss();
    f.Miss();
    if (skip) {
        f.game->SkipRing();
    } else {
        ASSERT_TRUE(f.ScoreAndMoveOn());
    }
    const std::string level = std::to_string(Game::currentLevel);
    const std::string levelIndex = std::to_string(f.game->CurrentStage());
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "Start level levelIndex=" + levelIndex,
                        "Lose game levelIndex=" + levelIndex + " ring=0 totalPoint=0 shootCount=1",
                        "First Shot Fail",
                        "Lose game levelIndex=" + levelIndex + " ring=0 totalPoint=0 shootCount=2",
                        "First Shot Fail",
                        "FirstShotFailCountBeforeGoal count=2 level=" + level,
                    }));
}

INSTANTIATE_TEST_SUITE_P(GameAnalytics, FirstRingPoint, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Skipped" : "Scored"; });

} // namespace
