/*
 * Checks how second counts turn into countdown text, and how seconds, Unix milliseconds and ticks
 * convert into one another. A tick is 100 ns, so a second has 10,000,000 and a millisecond 10,000.
 * The long countdown takes its unit words from a localisation table, and user time takes its
 * offset from the installed wall clock.
 */
#include "meta/DateTimeWrapper.h"
#include "meta/TimeExtensions.h"

#include "engine/localisation/Localisation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

struct ShortCase {
    std::int32_t seconds;
    const char* text;
};

class ShortCountdown : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortCountdown, ReadsAsHoursMinutesSeconds) {
    EXPECT_EQ(IntExtensions::ToShortDateTimeString(GetParam().seconds), GetParam().text);
}

// Hours appear only from 3600 seconds on and do not roll over into days: 90000 / 3600 gives 25.
// Negative input reads as zero.
INSTANTIATE_TEST_SUITE_P(Cases, ShortCountdown,
                         testing::Values(ShortCase{0, "00:00"}, ShortCase{5, "00:05"}, ShortCase{59, "00:59"},
                                         ShortCase{65, "01:05"}, ShortCase{3600, "01:00:00"},
                                         ShortCase{3725, "01:02:05"}, ShortCase{35999, "09:59:59"},
                                         ShortCase{36000, "10:00:00"}, ShortCase{90000, "25:00:00"},
                                         ShortCase{-7, "00:00"}));

class LongCountdown : public testing::Test {
protected:
    // A failed assertion here skips the test body. English is loaded first and is the current
    // language without a call to SetLanguage.
    void SetUp() override {
        ASSERT_TRUE(words.LoadTable(
            "en", R"({"terms": {"TIME_MINUTES_SHORT": "m", "TIME_MINUTES_FULL": "min", "TIME_SECONDS_SHORT": "s"}})"));
        ASSERT_TRUE(words.LoadTable(
            "de", R"({"terms": {"TIME_MINUTES_SHORT": "Min", "TIME_MINUTES_FULL": "Minuten", "TIME_SECONDS_SHORT": "Sek"}})"));
    }
    engine::Localisation words;
};

TEST_F(LongCountdown, UsesTheUnitWordsOfTheCurrentLanguage) {
    EXPECT_EQ(IntExtensions::ToDateTimeString(125, words), "2m 05s");
    // With no seconds left over, the full minute word is used and a trailing space stays; 125
    // seconds takes the short words, with seconds padded to two digits.
    EXPECT_EQ(IntExtensions::ToDateTimeString(120, words), "2 min ");
    EXPECT_EQ(IntExtensions::ToDateTimeString(5, words), "05s");
    EXPECT_EQ(IntExtensions::ToDateTimeString(59, words), "59s");
    ASSERT_TRUE(words.SetLanguage("de"));
    EXPECT_EQ(IntExtensions::ToDateTimeString(125, words), "2Min 05Sek");
}

TEST(TimeConversions, SecondsTicksAndNormalising) {
    EXPECT_EQ(IntExtensions::SecondsToTicks(86400), 864'000'000'000);
    // The product is far beyond 32 bits, so the multiplication has to be done in 64.
    EXPECT_EQ(IntExtensions::SecondsToTicks(std::numeric_limits<std::int32_t>::max()), 21'474'836'470'000'000);
    EXPECT_FLOAT_EQ(IntExtensions::TicksToSeconds(15'000'000), 1.5f);
    EXPECT_FLOAT_EQ(IntExtensions::Noramalize(5, 0, 10), 0.5f);
    // A reversed range is neither rejected nor clamped: (15 - 10) / (5 - 10) = -1.
    EXPECT_FLOAT_EQ(IntExtensions::Noramalize(15, 10, 5), -1.0f);
}

TEST(TimeConversions, UnixMillisecondsRoundTripAndStayInsideRealDates) {
    // Ticks from the start of year 1 to the start of 1970, the zero of Unix time.
    const std::int64_t epoch = 621'355'968'000'000'000;
    EXPECT_EQ(DateTimeExtensions::ToEpochMilli(epoch), 0);
    EXPECT_EQ(DateTimeExtensions::ToEpochMilli(epoch + 19'999), 1);     // truncated
    // 19,999 ticks are 1.9999 ms; rounding down would give -2 here.
    EXPECT_EQ(DateTimeExtensions::ToEpochMilli(epoch - 19'999), -1);    // toward zero
    const std::int64_t someMilli = 1'798'000'000'123;
    EXPECT_EQ(DateTimeExtensions::ToEpochMilli(LongExtensions::ToDateTimeUTCFromEpochMilli(someMilli)), someMilli);
    // Out-of-range input is clamped to the first tick or to the last whole millisecond of year
    // 9999.
    EXPECT_EQ(LongExtensions::ToDateTimeUTCFromEpochMilli(std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_EQ(LongExtensions::ToDateTimeUTCFromEpochMilli(std::numeric_limits<std::int64_t>::max()),
              3'155'378'975'999'990'000);
}

TEST(TimeConversions, UserTimeAddsTheDevicesOffsetFromUtc) {
    // The clock is declared before the object that installs it, so it is destroyed after it.
    platform::ManualWallClock clock(637'000'000'000'000'000, 2 * 3600 * IntExtensions::TICKS_IN_SECOND);
    ScopedWallClock installed(clock);
    const std::int64_t milli = 1'798'000'000'000;
    // Subtracting the UTC result cancels the date itself and leaves the two-hour offset,
    // 72,000,000,000 ticks.
    EXPECT_EQ(LongExtensions::ToDateTimeUserFromEpochMilli(milli) - LongExtensions::ToDateTimeUTCFromEpochMilli(milli),
              2 * 3600 * IntExtensions::TICKS_IN_SECOND);
}

} // namespace
