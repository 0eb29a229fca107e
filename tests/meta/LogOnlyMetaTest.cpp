/*
 * Runs one parameterised test over a table of calls to the log-only quests, rewards and daily
 * bonus. Each entry makes its call and checks the answer if there is one, while the test body
 * captures the log and expects a single line that starts with the entry's tag.
 */
#include "meta/LogOnlyDailyBonus.h"
#include "meta/LogOnlyQuests.h"
#include "meta/LogOnlyRewards.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Call {
    const char* name;
    const char* tag;
    std::function<void()> call;   // makes the call and checks its answer is the neutral one
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const Call& c, std::ostream* out) { *out << c.name; }

class LogOnlyMeta : public testing::TestWithParam<Call> {};

TEST_P(LogOnlyMeta, WritesOneLinePerCallAndGivesTheNeutralAnswer) {
    testing_support::LogCapture log;
    GetParam().call();
    ASSERT_EQ(log.Size(), 1u) << log.Text();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with the tag.
    EXPECT_EQ(log.Lines()[0].rfind(GetParam().tag, 0), 0u) << log.Text();
}

// At namespace scope, so the captureless lambdas in the table can reach them.
LogOnlyQuests quests;
LogOnlyRewards rewards;
LogOnlyDailyBonus dailyBonus;

// The last lambda makes the name part of the test's identifier, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogOnlyMeta,
    testing::Values(Call{"QuestsAvailable", "[QuestSystem]", [] { EXPECT_FALSE(quests.QuestsAvailable()); }},
                    Call{"QuestsUpdate", "[QuestSystem]", [] { quests.TryUpdatePlayersQuests(); }},
                    Call{"QuestsMoney", "[QuestSystem]", [] { quests.CheckMoney(3); }},
                    Call{"QuestsContinue", "[QuestSystem]", [] { quests.CheckUseContinue(); }},
                    Call{"QuestsSkip", "[QuestSystem]", [] { quests.SkipUpdateTime(); }},
                    Call{"RewardsNextBall", "[RewardsSystem]", [] { EXPECT_EQ(rewards.NextBall(), std::nullopt); }},
                    Call{"DailyBonusReady", "[DailyBonusManager]", [] { EXPECT_FALSE(dailyBonus.RewardIsReady()); }},
                    Call{"DailyBonusShow", "[DailyBonusManager]", [] { EXPECT_FALSE(dailyBonus.TryToShowDailyBonus()); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
