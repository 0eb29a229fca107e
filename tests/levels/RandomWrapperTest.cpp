/*
 * Checks the seeded generator in two ways: draw by draw against fixed numbers and a JSON table of
 * reference values, and by the rules its ranges keep. The table tests build one generator per seed
 * and compare in sequence, so one draw too many or too few shifts all that follow. The remaining
 * tests cover reseeding, the ends of integer and float ranges, and ranges too wide for 32-bit
 * arithmetic.
 */
#include "levels/RandomWrapper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <string>

namespace {

// Reference draws written by tests/levels/make_random_reference.py, an independent model of
// the generator.
const nlohmann::json& Reference() {
    // The file is opened and parsed on the first call, and later calls share the result. If it is
    // missing or malformed, parse throws into the calling test, and the next call tries again
    // because the static was never initialised.
    static const nlohmann::json reference = [] {
        std::ifstream in(HS_RANDOM_REFERENCE);
        return nlohmann::json::parse(in);
    }();
    return reference;
}

// JSON object keys are text, so the seeds, negative ones included, have to be turned back into
// numbers.
std::int32_t SeedOf(const std::string& key) { return static_cast<std::int32_t>(std::stoll(key)); }

TEST(RandomWrapper, RawSamplesMatchTheKnownCheckValues) {
    RandomWrapper::Subtractive zero(0);
    EXPECT_EQ(zero.InternalSample(), 1559595546);
    EXPECT_EQ(zero.InternalSample(), 1755192844);
    EXPECT_EQ(zero.InternalSample(), 1649316166);

    EXPECT_EQ(RandomWrapper::Subtractive(42).InternalSample(), 1434747710);

    // Only the third draw is compared, so the first two just advance the state. It is 6 more than
    // seed 0's third draw, 1649316166, so the two seeds must not end up in the same state.
    RandomWrapper::Subtractive largest(std::numeric_limits<std::int32_t>::max());
    largest.InternalSample();
    largest.InternalSample();
    EXPECT_EQ(largest.InternalSample(), 1649316172);
}

TEST(RandomWrapper, RawSamplesMatchTheReferenceForEverySeed) {
    for (const auto& [seed, samples] : Reference()["raw"].items()) {
        RandomWrapper::Subtractive generator(SeedOf(seed));
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(generator.InternalSample(), samples[i].get<std::int32_t>()) << "seed " << seed << ", draw " << i;
    }
}

TEST(RandomWrapper, RangesMatchTheReferenceForEverySeed) {
    for (const auto& [seed, values] : Reference()["nextPositive"].items()) {
        RandomWrapper random(SeedOf(seed));
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(random.NextPositive(), values[i].get<int>()) << "seed " << seed << ", draw " << i;
    }
    for (const auto& [seed, table] : Reference()["intRange"].items()) {
        RandomWrapper random(SeedOf(seed));
        const int from = table["from"], to = table["to"];
        for (const auto& value : table["values"]) ASSERT_EQ(random.Range(from, to), value.get<int>()) << "seed " << seed;
    }
    for (const auto& [seed, table] : Reference()["floatRange"].items()) {
        RandomWrapper random(SeedOf(seed));
        // The JSON library holds fractions as double. Bounds and expected values are narrowed to
        // float so that the exact comparison is float against float, and the float arguments pick
        // the float overload of Range.
        const float from = table["from"].get<float>(), to = table["to"].get<float>();
        for (const auto& value : table["values"])
            ASSERT_EQ(random.Range(from, to), value.get<float>()) << "seed " << seed;
    }
}

TEST(RandomWrapper, SetSeedRestartsTheSequenceOfAWrapperThatHasDrawn) {
    RandomWrapper fresh(77);
    RandomWrapper used(5);
    // Moves the state far from a fresh one, so the loop below passes only if SetSeed discards all
    // of it.
    for (int i = 0; i < 500; ++i) used.NextPositive();
    used.SetSeed(77);
    // Both wrappers must make the same calls in the same order, since the three kinds of draw
    // advance one shared sequence.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(used.Range(-100, 100), fresh.Range(-100, 100));
        ASSERT_EQ(used.Range(0.0f, 2.0f), fresh.Range(0.0f, 2.0f));
        ASSERT_EQ(used.NextPositive(), fresh.NextPositive());
    }
}

TEST(RandomWrapper, IntegerRangeEndsFollowTheHalfOpenRule) {
    RandomWrapper random(3);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(random.Range(3, 3), 3);
        EXPECT_EQ(random.Range(0, 1), 0);
        EXPECT_EQ(random.Range(9, 2), 9) << "a reversed range is a caller's error and gives its start";
        // The width here is 4294967295, which does not fit in an int. No lower check is needed, as
        // an int cannot be below the minimum.
        const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(wide, std::numeric_limits<int>::max());
    }
}

TEST(RandomWrapper, FloatRangeIncludesBothEnds) {
    RandomWrapper random(11);
    EXPECT_EQ(random.Range(0.5f, 0.5f), 0.5f);
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i) {
        // Values come in steps of 0.0001, so this range holds just four, and 2000 draws from a
        // fixed seed are ample to meet them all.
        const float value = random.Range(0.0f, 0.0003f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 0.0003f);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<float>{0.0f, 0.0001f, 0.0002f, 0.0003f}));

    bool sawZero = false, sawOne = false;
    // At that step the range has 10001 values, so each end is rare; the loop stops once both have
    // been seen.
    for (int i = 0; i < 200000 && !(sawZero && sawOne); ++i) {
        const float value = random.Range(0.0f, 1.0f);
        sawZero |= value == 0.0f;
        sawOne |= value == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(RandomWrapper, NextPositiveStaysBelowMaxValue) {
    RandomWrapper random(-8);
    for (int i = 0; i < 10000; ++i) {
        const int value = random.NextPositive();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, RandomWrapper::MaxValue);
    }
}

TEST(RandomWrapper, HugeFloatRangesDoNotOverflow) {
    RandomWrapper random(1);
    const float value = random.Range(-1e30f, 1e30f);
    // These limits are the 32-bit integer limits divided by 10000: 2147483647 / 10000 =
    // 214748.3647. Ends of 1e30 lie far outside, so the result must be held within them.
    EXPECT_TRUE(value >= -214748.3648f && value <= 214748.3647f) << value;
}

} // namespace
