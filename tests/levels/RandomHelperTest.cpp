/*
 * Checks a weighted random picker: values go in with integer weights, and each draw returns one of
 * them in proportion to its weight. Exact shares are proved by replaying the generator beside the
 * picker, while evenness is judged on a large sample. Seeding works before or after the values are
 * added, and a picker without its own seed follows the global one. The streak guard is static and
 * needs no picker, since its whole state is the value and the miss counter the caller passes in.
 */
#include "levels/RandomHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

enum class Pick { A, B, C };

// A's weight span is empty, so all five outcomes of the draw belong to B.
TEST(RandomHelper, AZeroWeightNeverWinsAgainstAPositiveOne) {
    RandomHelper<Pick> picker;
    picker.SetSeed(4);
    picker.AddValue(Pick::A, 0);
    picker.AddValue(Pick::B, 5);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(picker.GetRandom(), Pick::B);
}

TEST(RandomHelper, EachValueWinsExactlyItsShareOfOutcomes) {
    // The draw is Range(0, total): outcome r picks the entry whose weight span holds r. Walk
    // every outcome by replaying the generator with the same seed.
    struct Case {
        std::vector<int> weights;
        // Its length must equal the sum of the weights, because the drawn outcome is used directly
        // as an index.
        std::vector<Pick> byOutcome;   // the entry expected for r = 0, 1, 2, ...
    };
    // For weights 2, 0, 3 the total is 5: outcomes 0 and 1 fall to A, B's span is empty, and 2 to
    // 4 fall to C.
    const std::vector<Case> cases = {
        {{1, 1}, {Pick::A, Pick::B}},
        {{2, 0, 3}, {Pick::A, Pick::A, Pick::C, Pick::C, Pick::C}},
        {{0, 1, 2}, {Pick::B, Pick::C, Pick::C}},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 300; ++seed) {
            RandomHelper<Pick> picker;
            picker.SetSeed(seed);
            int total = 0;
            for (std::size_t i = 0; i < c.weights.size(); ++i) {
                picker.AddValue(static_cast<Pick>(i), c.weights[i]);
                total += c.weights[i];
            }
            // Made anew for each seed, so its first Range call matches the picker's first draw. A
            // second draw on either side would put them out of step.
            RandomWrapper replay(seed);
            const int outcome = replay.Range(0, total);
            ASSERT_EQ(picker.GetRandom(), c.byOutcome[static_cast<std::size_t>(outcome)]) << "seed " << seed;
        }
    }
}

TEST(RandomHelper, EqualWeightsSplitTheDrawsEvenly) {
    RandomHelper<Pick> picker;
    picker.SetSeed(99);
    picker.AddValue(Pick::A, 1);
    picker.AddValue(Pick::B, 1);
    std::map<Pick, int> counts;
    for (int i = 0; i < 10000; ++i) ++counts[picker.GetRandom()];
    // The standard deviation of 10000 even draws is 50, so the tolerance of 300 is six of them,
    // and the fixed seed makes the result repeatable.
    EXPECT_NEAR(counts[Pick::A], 5000, 300);
    EXPECT_NEAR(counts[Pick::B], 5000, 300);
}

// No seed is set, as the answer must not depend on the generator when the total is 0.
TEST(RandomHelper, AllWeightsZeroGivesTheFirstValue) {
    RandomHelper<std::string> picker;
    picker.AddValue("first", 0);
    picker.AddValue("second", 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(picker.GetRandom(), "first");
}

TEST(RandomHelper, ClearStartsTheTotalAgainAndNegativeWeightsCountAsZero) {
    RandomHelper<Pick> picker;
    picker.AddValue(Pick::A, 7);
    picker.Clear();
    EXPECT_EQ(picker.FullWeight(), 0);
    picker.AddValue(Pick::B, -3);
    picker.AddValue(Pick::C, 2);
    // Only C counts: without Clear the 7 would remain and give 9, and an unclamped -3 would give
    // -1.
    EXPECT_EQ(picker.FullWeight(), 2);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(picker.GetRandom(), Pick::C);
}

TEST(RandomHelper, TheSameSeedGivesTheSameDraws) {
    auto draws = [](int seed) {
        RandomHelper<int> picker;
        for (int v = 0; v < 6; ++v) picker.AddValue(v, v + 1);
        picker.SetSeed(seed);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(picker.GetRandom());
        return out;
    };
    EXPECT_EQ(draws(12), draws(12));
    EXPECT_NE(draws(12), draws(13));
}

// Traced with a limit of 3: two misses raise the counter to 1 and 2 and leave the value alone. The
// third miss reaches the limit, so the value is overwritten with C, the counter returns to 0 and
// the call reports true.
TEST(RandomHelper, StreakGuardForcesTheSuccessAfterTheGivenRunOfOthers) {
    int lastSuccess = 0;
    Pick value = Pick::A;
    EXPECT_FALSE(RandomHelper<Pick>::ProcessRandom(value, Pick::C, lastSuccess, 3));
    EXPECT_EQ(value, Pick::A);
    EXPECT_EQ(lastSuccess, 1);
    value = Pick::B;
    EXPECT_FALSE(RandomHelper<Pick>::ProcessRandom(value, Pick::C, lastSuccess, 3));
    EXPECT_EQ(value, Pick::B);
    EXPECT_EQ(lastSuccess, 2);
    value = Pick::A;
    EXPECT_TRUE(RandomHelper<Pick>::ProcessRandom(value, Pick::C, lastSuccess, 3));
    EXPECT_EQ(value, Pick::C);
    EXPECT_EQ(lastSuccess, 0);
}

// Starts one miss short of the limit. The result is false although the value is the success,
// because true means the guard forced it.
TEST(RandomHelper, StreakGuardResetsOnARealSuccess) {
    int lastSuccess = 2;
    Pick value = Pick::C;
    EXPECT_FALSE(RandomHelper<Pick>::ProcessRandom(value, Pick::C, lastSuccess, 3));
    EXPECT_EQ(lastSuccess, 0);
}

TEST(RandomHelper, UnseededPickersFollowTheGlobalSeedInDeterministicRuns) {
    auto firstDraws = [] {
        // Reseeding inside the lambda, before the picker exists, gives both runs the same start.
        engine::GlobalRandom::Seed(5, true);
        RandomHelper<int> picker;
        for (int v = 0; v < 100; ++v) picker.AddValue(v, 1);
        std::vector<int> out;
        for (int i = 0; i < 10; ++i) out.push_back(picker.GetRandom());
        return out;
    };
    EXPECT_EQ(firstDraws(), firstDraws());
}

} // namespace
