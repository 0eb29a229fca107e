/*
 * Checks UpdateTimer's boundary arithmetic and DateTimeWrapper's split of the day against a clock
 * set by hand, so expected values are exact tick counts. The fixture installs its clock for the
 * length of a test; a test moves it with SetNow and then queries the timer. The queries share one
 * stored last update time and may move it forward or back, so their order within a test matters. A
 * boundary counts as passed only once now is strictly later than it, and several tests probe that
 * single tick.
 */
#include "meta/DateTimeWrapper.h"
#include "meta/UpdateTimer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kSecond = DateTimeWrapper::TICKS_IN_SECOND;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = DateTimeWrapper::TicksInDay;

// Every test runs on a clock it sets: 2027-01-05 is the "today" of these tests.
class UpdateTimerTest : public testing::Test {
protected:
    static std::int64_t At(int day, int hour, int minute = 0, int second = 0) {
        return platform::CivilToTicks(2027, 1, static_cast<unsigned>(day), hour, minute, second);
    }
    void SetNow(std::int64_t ticks) { clock.localTicks = ticks; }

    // Members are built in declaration order and destroyed in reverse, so the clock must stay
    // above the ScopedWallClock that refers to it.
    platform::ManualWallClock clock{At(5, 8)};
    ScopedWallClock installed{clock};
};

TEST_F(UpdateTimerTest, APeriodOfZeroBecomesOneDayWithAnError) {
    testing_support::LogCapture log;
    UpdateTimer zero(0, 0);
    EXPECT_EQ(zero.UpdatePeriod(), kDay);
    UpdateTimer negative(std::int64_t{0}, std::int64_t{-5});
    EXPECT_EQ(negative.UpdatePeriod(), kDay);
    // Zero and negative periods both fall back to one day, and each construction logs once, hence
    // two lines.
    EXPECT_EQ(log.Count("Timer UpdatePeriod <= 0!"), 2u);
}

TEST_F(UpdateTimerTest, FirstUseBeforeTheStartOfDayAnchorsOnYesterday) {
    UpdateTimer timer(10 * 3600, 86400);
    SetNow(At(5, 8));
    // At 08:00 the 10:00 boundary of the 5th is still ahead, so the last one is 10:00 on the 4th.
    // This call also stores it, which is what the IsReady checks below measure the day from.
    EXPECT_EQ(timer.CalculateLastUpdateTime(), At(4, 10));

    SetNow(At(5, 10));
    EXPECT_FALSE(timer.IsReady()) << "a boundary exactly at now is not yet passed";
    SetNow(At(5, 10) + 1);
    EXPECT_TRUE(timer.IsReady());
}

TEST_F(UpdateTimerTest, FirstUseFindsTheLatestBoundaryOfTheDay) {
    struct Case {
        std::int32_t startSec, periodSec;
        int hour, minute;
        std::int64_t expectedLast, expectedUntil;
    };
    // Boundaries are laid out from the start of the current day in both directions. With a 5:00
    // start and a 7 h period, 4:00 lies before the start, so the last boundary is 5:00 - 7 h =
    // 22:00 on the 4th and one hour is left. Counting forward from yesterday's 5:00 would give
    // 2:00 instead. A start of 30 h folds to 6:00, and at 8:00 that leaves 22 of 24 hours.
    const Case cases[] = {
        {0, 8 * 3600, 17, 0, At(5, 16), 7 * kHour},
        {0, 8 * 3600, 16, 0, At(5, 8), 0},                   // at a boundary: not yet passed
        {0, 8 * 3600, 0, 0, At(5, 0), 8 * kHour},           // midnight itself
        {23 * 3600, 86400, 23, 30, At(5, 23), 23 * kHour + 30 * 60 * kSecond},
        {23 * 3600, 86400, 0, 30, At(4, 23), 22 * kHour + 30 * 60 * kSecond},  // just after midnight
        {30 * 3600, 86400, 8, 0, At(5, 6), 22 * kHour},     // a start beyond one day folds back
        {5 * 3600, 7 * 3600, 4, 0, At(4, 22), 1 * kHour},   // a period that does not divide a day
    };
    for (const Case& c : cases) {
        UpdateTimer timer(c.startSec, c.periodSec);
        SetNow(At(5, c.hour, c.minute));
        EXPECT_EQ(timer.CalculateLastUpdateTime(), c.expectedLast) << c.startSec << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(timer.GetTimeUntilUpdate(), c.expectedUntil) << c.startSec << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(UpdateTimerTest, ASavedBoundaryInThePastMovesForwardByWholePeriods) {
    UpdateTimer timer(0, 8 * 3600);
    // The saved time is 4:00 on the 4th. Three whole periods of 8 h bring it to 4:00 on the 5th,
    // the last step that does not pass 8:00. The saved phase is kept and not snapped to the 0, 8,
    // 16 o'clock grid of a first use.
    timer.SetLastUpdateTime(At(5, 8) - 3 * 8 * kHour - 4 * kHour);   // three and a half periods ago
    EXPECT_EQ(timer.CalculateLastUpdateTime(), At(5, 8) - 4 * kHour);
    EXPECT_EQ(timer.GetTimeUntilUpdate(), 4 * kHour);
}

TEST_F(UpdateTimerTest, AClockSetBackStepsTheBoundaryBackUntilItIsNotAfterNow) {
    UpdateTimer timer(0, 86400);
    timer.SetLastUpdateTime(At(9, 0));   // saved on a later day, then the clock went back
    SetNow(At(5, 8));
    // Four one-day steps back from the 9th reach midnight of the 5th, the first boundary not after
    // 8:00, so 24 - 8 = 16 hours are left.
    EXPECT_EQ(timer.CalculateLastUpdateTime(), At(5, 0));
    EXPECT_FALSE(timer.IsReady());
    EXPECT_EQ(timer.GetTimeUntilUpdate(), 16 * kHour);

    timer.SetLastUpdateTime(At(5, 8));   // exactly now: stays
    EXPECT_EQ(timer.CalculateLastUpdateTime(), At(5, 8));
}

TEST_F(UpdateTimerTest, CrossingMidnightTurnsADailyTimerOverOnce) {
    UpdateTimer timer(0, 86400);
    SetNow(At(5, 23, 59, 59));
    // Anchors the timer on midnight of the 5th before anyone subscribes, so that the turnover of a
    // first use is not counted below.
    timer.CalculateLastUpdateTime();
    int updates = 0;
    auto subscription = timer.OnUpdate.Subscribe([&] { ++updates; });

    EXPECT_EQ(timer.GetTimeUntilUpdate(), kSecond);
    EXPECT_EQ(updates, 0);
    SetNow(At(6, 0));
    EXPECT_EQ(timer.GetTimeUntilUpdate(), 0);
    EXPECT_EQ(updates, 0) << "midnight itself is not past";
    // One tick past midnight the boundary moves to the 6th, one tick of the new day is already
    // used up, and the handler runs once. The repeated query finds the period running and must not
    // fire again.
    SetNow(At(6, 0) + 1);
    EXPECT_EQ(timer.GetTimeUntilUpdate(), kDay - 1);
    EXPECT_EQ(timer.LastUpdateTime(), At(6, 0));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timer.GetTimeUntilUpdate(), kDay - 1);
    EXPECT_EQ(updates, 1) << "a running timer fires nothing";
}

TEST_F(UpdateTimerTest, AFreshTimerIsReadyAndTurnsOverOnItsFirstQuery) {
    UpdateTimer timer(0, 86400);
    EXPECT_TRUE(timer.IsReady());
    int updates = 0;
    auto subscription = timer.OnUpdate.Subscribe([&] { ++updates; });
    // The first query anchors the timer on midnight of the 5th, 16 hours before the next one, and
    // counts as a turnover although no earlier period existed.
    EXPECT_EQ(timer.GetTimeUntilUpdate(), 16 * kHour);
    EXPECT_EQ(updates, 1);
}

TEST_F(UpdateTimerTest, AHandlerThatChangesTheTimerDoesNotChangeTheAnswer) {
    UpdateTimer timer(0, 86400);
    // The handler rewrites the stored time in the middle of the query. The query must still return
    // the 16 hours worked out for midnight of the 5th, while the handler's value stays in the
    // timer.
    auto subscription = timer.OnUpdate.Subscribe([&] { timer.SetLastUpdateTime(At(1, 0)); });
    EXPECT_EQ(timer.GetTimeUntilUpdate(), 16 * kHour);
    EXPECT_EQ(timer.LastUpdateTime(), At(1, 0));
}

TEST_F(UpdateTimerTest, SecondsAreTruncatedTowardZero) {
    UpdateTimer timer(0, 86400);
    // Multiplying before dividing keeps the 1.9 s exact in integer ticks. The saved time plus one
    // day is then 1.9 s after now, which truncates to 1 and does not round to 2.
    timer.SetLastUpdateTime(At(5, 8) - kDay + 19 * kSecond / 10);   // 1.9 s left
    EXPECT_EQ(timer.GetTimeUntilUpdateInSec(), 1);
}

TEST_F(UpdateTimerTest, TheRecordFormCopiesTheSavedValues) {
    profile::UpdateTimerParams params;
    params.__set_lastUpdateTimeInTicks(At(5, 6));
    params.__set_startDayTimeInTicks(0);
    params.__set_updatePeriodInTicks(4 * kHour);
    UpdateTimer timer(params);
    EXPECT_EQ(timer.LastUpdateTime(), At(5, 6));
    // The saved 6:00 plus the 4 h period gives 10:00, two hours after the fixture's 8:00.
    EXPECT_EQ(timer.GetTimeUntilUpdate(), 2 * kHour);
    timer.CalculateLastUpdateTime();
    EXPECT_EQ(params.lastUpdateTimeInTicks, At(5, 6)) << "the record is never written";
}

TEST_F(UpdateTimerTest, ExtremeValuesFromAFileNeitherOverflowNorLoop) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t last, start, period;
    };
    const Case cases[] = {
        {kMax, 0, 1},          // far future, one-tick period: one division, not 10^18 steps
        {1, 0, 1},             // far past, one-tick period
        {kMax, kMax, kMax},
        {-1, kMax, 1},         // first use with a start offset near the end of time
        {-1, kMin, 3},         // and one near its beginning
        {-1, kMin, kMax},
        {kMax - 5, 0, kMax},
    };
    for (const Case& c : cases) {
        profile::UpdateTimerParams params;
        params.__set_lastUpdateTimeInTicks(c.last);
        params.__set_startDayTimeInTicks(c.start);
        params.__set_updatePeriodInTicks(c.period);
        UpdateTimer timer(params);
        const std::int64_t last = timer.CalculateLastUpdateTime();
        const std::int64_t now = DateTimeWrapper::Now();
        // A positive saved time must end up in the window last <= now <= last + period. For a
        // saved kMax - 5 with period kMax, one step back gives -5, which fits. The rows with -1
        // are first uses and are held only to a remaining time that is not negative.
        if (c.last > 0) {
            EXPECT_LE(last, now) << c.last << " " << c.period;
            // The sum is taken in 128 bits because last plus a period of kMax can exceed the
            // 64-bit range.
            EXPECT_GE(static_cast<__int128>(last) + c.period, now) << c.last << " " << c.period;
        }
        const std::int64_t until = timer.GetTimeUntilUpdate();
        EXPECT_GE(until, 0) << c.last << " " << c.start << " " << c.period;
        // The results are not compared; the calls only have to return for these values.
        timer.GetTimeUntilUpdateInSec();
        timer.IsReady();
    }
}

TEST_F(UpdateTimerTest, DateTimeWrapperSplitsNowIntoTodayAndTheTimeOfDay) {
    // The 123 extra ticks show that DayTime keeps the part below a second while Today drops it.
    SetNow(At(5, 13, 45, 7) + 123);
    EXPECT_EQ(DateTimeWrapper::Today(), At(5, 0));
    EXPECT_EQ(DateTimeWrapper::DayTime(), 13 * kHour + 45 * 60 * kSecond + 7 * kSecond + 123);
    // UTC is local time minus the offset, so 13:45:07 local at two hours ahead is 11:45:07.
    clock.utcOffsetTicks = 2 * kHour;
    EXPECT_EQ(DateTimeWrapper::UtcNow(), At(5, 11, 45, 7) + 123);
}

} // namespace
