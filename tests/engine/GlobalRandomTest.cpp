#include "engine/core/GlobalRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint64_t> Draws(int count) {
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(engine::GlobalRandom::Next());
    return draws;
}

TEST(GlobalRandom, SameSeedGivesSameSequence) {
    engine::GlobalRandom::Seed(42, true);
    const auto first = Draws(8);
    engine::GlobalRandom::Seed(42, true);
    EXPECT_EQ(Draws(8), first);
    engine::GlobalRandom::Seed(43, true);
    EXPECT_NE(Draws(8), first);
}

TEST(GlobalRandom, DeterministicRunsSeedNewGeneratorsFromTheNextDraw) {
    engine::GlobalRandom::Seed(7, true);
    const auto expected = Draws(2);
    engine::GlobalRandom::Seed(7, true);
    EXPECT_EQ(engine::GlobalRandom::SeedForNewGenerator(), expected[0]);
    EXPECT_EQ(engine::GlobalRandom::SeedForNewGenerator(), expected[1]);
}

TEST(GlobalRandom, NonDeterministicSeedsDoNotConsumeTheSequence) {
    engine::GlobalRandom::Seed(7, false);
    const auto expected = Draws(1);
    engine::GlobalRandom::Seed(7, false);
    engine::GlobalRandom::SeedForNewGenerator();
    EXPECT_EQ(engine::GlobalRandom::Next(), expected[0]);
}

TEST(GlobalRandom, RangeStaysInsideItsBounds) {
    engine::GlobalRandom::Seed(1, true);
    for (int i = 0; i < 10000; ++i) {
        const double value = engine::GlobalRandom::Range(-2.0, 3.0);
        ASSERT_GE(value, -2.0);
        ASSERT_LT(value, 3.0);
    }
}

} // namespace
