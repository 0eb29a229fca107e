/*
 * Checks the conversions between civil dates, text and ticks counted from 0001-01-01, and the
 * clocks that DateTimeWrapper reads. The started clock runs on an elapsed time set by the test,
 * while the system clock is compared with std::chrono within a tolerance. The time zone test
 * changes TZ for the whole process and puts it back before it ends.
 */
#include "meta/DateTimeWrapper.h"
#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

TEST(WallClock, ParsesTheNowOptionsFormatAndRefusesAnythingElse) {
    EXPECT_EQ(platform::ParseLocalDateTime("2027-01-05T10:00:00"), platform::CivilToTicks(2027, 1, 5, 10, 0, 0));
    // The first representable moment is tick 0, so zero is a valid result and failure has to be
    // told by the empty optional.
    EXPECT_EQ(platform::ParseLocalDateTime("0001-01-01T00:00:00"), 0);
    // The strings fail for different reasons: a day, month or hour out of range, a space for the
    // T, missing seconds, year zero, a trailing Z, no text at all and a letter among the digits.
    for (const char* bad : {"2027-02-30T10:00:00", "2027-13-01T00:00:00", "2027-01-05T24:00:00", "2027-01-05 10:00:00",
                            "2027-01-05T10:00", "0000-01-01T00:00:00", "2027-01-05T10:00:00Z", "", "x027-01-05T10:00:00"})
        EXPECT_FALSE(platform::ParseLocalDateTime(bad).has_value()) << bad;
}

TEST(WallClock, KnownDatesHaveTheirTicks) {
    EXPECT_EQ(platform::CivilToTicks(1970, 1, 1, 0, 0, 0), platform::kUnixEpochTicks);
    // 2000-01-01: 730119 days after 0001-01-01.
    EXPECT_EQ(platform::CivilToTicks(2000, 1, 1, 0, 0, 0), 730119 * platform::kTicksPerDay);
}

TEST(WallClock, AStartedClockRunsOnFromItsStart) {
    double elapsed = 0.0;
    const std::int64_t start = platform::CivilToTicks(2027, 1, 5, 23, 59, 59);
    // The lambda captures elapsed by reference, so assigning to the variable moves the clock. The
    // second argument is the offset of local time from UTC, here one hour.
    platform::StartedWallClock clock(start, 3600 * platform::kTicksPerSecond, [&] { return elapsed; });
    ScopedWallClock installed(clock);
    EXPECT_EQ(DateTimeWrapper::Now(), start);
    EXPECT_EQ(DateTimeWrapper::UtcNow(), start - 3600 * platform::kTicksPerSecond);
    // 23:59:59 plus 1.5 s is half a second into the 6th, so both the date and the time of day must
    // roll over.
    elapsed = 1.5;
    EXPECT_EQ(DateTimeWrapper::Today(), platform::CivilToTicks(2027, 1, 6, 0, 0, 0));
    EXPECT_EQ(DateTimeWrapper::DayTime(), platform::kTicksPerSecond / 2);
}

TEST(WallClock, TheSystemClockAgreesWithTheStandardClock) {
    platform::SystemWallClock clock;
    const auto unixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, hence the division by 100.
    const std::int64_t expected = platform::kUnixEpochTicks + unixNs / 100;
    // Doubles of this size are 128 ticks apart, far below the five seconds allowed.
    EXPECT_NEAR(static_cast<double>(clock.UtcTicks()), static_cast<double>(expected), 5.0 * platform::kTicksPerSecond);
    // The local offset is whole minutes and within a day.
    const std::int64_t offset = clock.LocalTicks() - clock.UtcTicks();
    EXPECT_LT(std::llabs(offset), platform::kTicksPerDay);
}

TEST(WallClock, TheOffsetOfALocalTimeFollowsTheTimeZone) {
    const char* previous = std::getenv("TZ");
    // The text is copied because a later setenv may invalidate the pointer from getenv.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(platform::UtcOffsetAtLocal(platform::CivilToTicks(2027, 7, 1, 12, 0, 0)), 0);
    // POSIX zone strings count hours west of UTC as positive, so CET-1 is one hour ahead. Summer
    // time runs from the last Sunday of March to the last Sunday of October, which gives 3600 s in
    // January and 7200 s in July.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(platform::UtcOffsetAtLocal(platform::CivilToTicks(2027, 1, 5, 10, 0, 0)), 3600 * platform::kTicksPerSecond);
    EXPECT_EQ(platform::UtcOffsetAtLocal(platform::CivilToTicks(2027, 7, 5, 10, 0, 0)), 7200 * platform::kTicksPerSecond);
    // An unset TZ and an empty one mean different things, so a variable that was absent is removed
    // again. The checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

} // namespace

namespace {

TEST(WallClock, FormattedTimesReadBackAsTheSameTicks) {
    // The texts include a time just before the Unix epoch, tick zero and the last second that fits
    // a four-digit year.
    for (const char* text : {"2027-01-05T10:00:00", "1969-12-31T23:59:59", "0001-01-01T00:00:00", "9999-12-31T23:59:59"}) {
        const auto ticks = platform::ParseLocalDateTime(text);
        ASSERT_TRUE(ticks) << text;
        EXPECT_EQ(platform::FormatLocalDateTime(*ticks), text);
    }
}

} // namespace
