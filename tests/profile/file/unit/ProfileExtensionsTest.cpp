/*
 * Checks the time arithmetic and small lookups done on profile data, against a wall clock that the
 * fixture fixes at one moment. Timers are a last update time plus a period, both in ticks, and the
 * tests probe the exact tick where an answer flips. Since these numbers come from a save file,
 * several cases use the ends of the 64-bit range to show that sums saturate instead of
 * overflowing. Most tests are tables of cases whose text or values are printed on failure.
 */
#include "meta/DateTimeWrapper.h"
#include "platform/WallClock.h"
#include "profile/file/ProfileExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using profile::ProfileExtensions;
using profile::UpdateTimerParams;

constexpr std::int64_t kSecond = DateTimeWrapper::TICKS_IN_SECOND;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = DateTimeWrapper::TicksInDay;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Builds a timer from raw tick values with no checking, so tests can pass negative or extreme
// ones. With startDay left at 0 the day starts at midnight.
UpdateTimerParams Timer(std::int64_t last, std::int64_t period, std::int64_t startDay = 0) {
    UpdateTimerParams timer;
    timer.__set_lastUpdateTimeInTicks(last);
    timer.__set_updatePeriodInTicks(period);
    timer.__set_startDayTimeInTicks(startDay);
    return timer;
}

// The clock stands at 2027-05-05 14:30:00 unless a test moves it.
class ProfileExtensionsTest : public testing::Test {
protected:
    static std::int64_t At(unsigned month, unsigned day, int hour, int minute = 0) {
        return platform::CivilToTicks(2027, month, day, hour, minute, 0);
    }
    // Member order matters here: the clock is built from now, and installed refers to the clock.
    // Destruction runs in reverse, so the clock is uninstalled before it goes away.
    const std::int64_t now = At(5, 5, 14, 30);
    const std::int64_t today = At(5, 5, 0);
    platform::ManualWallClock clock{now};
    ScopedWallClock installed{clock};
};

// The limit is inclusive: 1000 still counts as not set and 1001 is the first value that counts as
// set. Negative values, down to the smallest, are not set either.
TEST_F(ProfileExtensionsTest, ATimerIsNotSetUpToAThousandTicksAndBelowZero) {
    struct Case {
        std::int64_t last;
        bool notSet;
    };
    for (const Case c : {Case{0, true}, Case{1000, true}, Case{-5, true}, Case{kMin, true}, Case{1001, false}, Case{now, false}})
        EXPECT_EQ(ProfileExtensions::NotSet(Timer(c.last, kDay)), c.notSet) << c.last;
}

// A timer that is not set gets today's midnight plus its start-of-day offset, here 10:00, although
// the clock already shows 14:30. The running timer is more than four days old with a one-day
// period, yet Update leaves it alone; moving an overdue timer on is the work of LaunchTimer.
TEST_F(ProfileExtensionsTest, UpdateStartsANewTimerAtTodaysStartOfDayAndLeavesARunningOneAlone) {
    UpdateTimerParams fresh = Timer(0, kDay, 10 * kHour);
    ProfileExtensions::Update(fresh);
    EXPECT_EQ(fresh.lastUpdateTimeInTicks, today + 10 * kHour);

    UpdateTimerParams running = Timer(At(5, 1, 9), kDay, 10 * kHour);
    ProfileExtensions::Update(running);
    EXPECT_EQ(running.lastUpdateTimeInTicks, At(5, 1, 9));

    UpdateTimerParams hostile = Timer(0, kDay, kMax);   // a damaged file: the sum saturates
    ProfileExtensions::Update(hostile);
    EXPECT_EQ(hostile.lastUpdateTimeInTicks, kMax);
}

// The boundary is last plus period. With last at now - kDay it falls exactly on now and the timer
// is not ready; one tick earlier it is. For kMax + kMax a wrapped sum would be -2, which would
// look long past, so the sum has to saturate for the answer to be false.
TEST_F(ProfileExtensionsTest, ATimerIsReadyOnlyStrictlyAfterItsBoundary) {
    EXPECT_FALSE(ProfileExtensions::Ready(Timer(now - kDay, kDay)));
    EXPECT_TRUE(ProfileExtensions::Ready(Timer(now - kDay - 1, kDay)));
    EXPECT_FALSE(ProfileExtensions::Ready(Timer(kMax, kMax)));
    EXPECT_TRUE(ProfileExtensions::Ready(Timer(kMin, kMin)));
}

TEST_F(ProfileExtensionsTest, LaunchTimerMovesByWholePeriodsUntilTheNextBoundaryIsAtOrAfterNow) {
    struct Case {
        const char* what;
        std::int64_t last, period, expected;
    };
    // For the case of three and a half periods, last goes from now - 7 h to now - 5 h, now - 3 h
    // and now - 1 h, where the next boundary, now + 1 h, is ahead. With three whole periods it
    // stops at now - 1 day, since a boundary equal to now is enough. The one-tick case needs the
    // number of periods computed by division, because a loop would take almost as many steps as
    // now has ticks.
    const Case cases[] = {
        {"a period of 0 changes nothing", now - 5 * kDay, 0, now - 5 * kDay},
        {"a negative period changes nothing", now - 5 * kDay, -kDay, now - 5 * kDay},
        {"a boundary still ahead changes nothing", now - kHour, kDay, now - kHour},
        {"a boundary exactly at now changes nothing", now - kDay, kDay, now - kDay},
        {"three and a half periods back moves three", now - 7 * kHour, 2 * kHour, now - kHour},
        {"whole periods back stop one period short of now", now - 3 * kDay, kDay, now - kDay},
        {"a one-tick period from the start of time moves in one step", 1001, 1, now - 1},
        {"the extremes of a damaged file do not overflow", kMin, kMax, -1},
    };
    for (const Case& c : cases) {
        UpdateTimerParams timer = Timer(c.last, c.period);
        ProfileExtensions::LaunchTimer(timer);
        EXPECT_EQ(timer.lastUpdateTimeInTicks, c.expected) << c.what;
        // Timers with a zero or negative period are left as they were, so the rule does not apply
        // to them. The sum is taken in 128 bits so that the check cannot overflow, whatever the
        // tested code returned.
        if (c.period > 0) {
            EXPECT_TRUE(static_cast<__int128>(timer.lastUpdateTimeInTicks) + c.period >= now) << c.what;
        }
    }
}

TEST_F(ProfileExtensionsTest, TheFreeBallPackCountsDownInWholeSecondsTowardZero) {
    struct Case {
        std::int64_t last, period;
        std::int32_t expected;
    };
    // Fractions of a second are cut off toward zero: 1.9 s ahead gives 1, and 1.9 s ago gives -1
    // where rounding down would give -2. An update one hour ago with a one-day period leaves 23
    // hours, or 82800 seconds. Differences too large for 32 bits are held at the ends of that
    // range.
    const Case cases[] = {
        {now, 19 * kSecond / 10, 1},          // 1.9 s ahead
        {now - 2 * kSecond, kSecond / 10, -1},  // 1.9 s ago
        {now - kHour, kDay, 23 * 3600},
        {kMax, kMax, std::numeric_limits<std::int32_t>::max()},
        {kMin, kMin, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        profile::Market market;
        market.__set_freeBallsPackTimer(Timer(c.last, c.period));
        EXPECT_EQ(ProfileExtensions::GetTimeOfNextUpdateInSec(market), c.expected) << c.last << " + " << c.period;
    }
}

TEST_F(ProfileExtensionsTest, TheNoAdsItemSwitchesAdsOff) {
    profile::Profile player;
    EXPECT_FALSE(ProfileExtensions::NoAds(player));
    // The item is added through the inventory's own list, so the second answer must come from the
    // current contents of the profile.
    profile::EditSpecialItems(player.inventory).push_back(profile::SpecialItem::NoAds);
    EXPECT_TRUE(ProfileExtensions::NoAds(player));
}

TEST_F(ProfileExtensionsTest, EachRarityHasItsTextColour) {
    using profile::Rarity;
    EXPECT_EQ(ProfileExtensions::GetColorText(Rarity::Common), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ProfileExtensions::GetColorText(Rarity::Rare), glm::vec4(0.55f, 1, 1, 1));
    EXPECT_EQ(ProfileExtensions::GetColorText(Rarity::Epic), glm::vec4(1, 0, 1, 1));
    // A raw value such as 99 can arrive from a file; it gets the same white as Common.
    EXPECT_EQ(ProfileExtensions::GetColorText(profile::FromWire<Rarity>(99)), glm::vec4(1, 1, 1, 1));
}

TEST_F(ProfileExtensionsTest, TheDailyRenewalCountStartsAgainOnAnyOtherDate) {
    struct Case {
        const char* what;
        std::int64_t date;
        bool kept;
    };
    // The count is kept when the stored moment lies anywhere within today, and the stored date
    // then stays as it was, time of day included. Otherwise the count drops from 3 to 0 and the
    // date becomes today's midnight. The April case has the same day number as today, so comparing
    // days of the month alone would fail it, and a date in the future is reset just like a past
    // one.
    const Case cases[] = {
        {"today's midnight", today, true},
        {"a time later today", today + 3 * kHour, true},
        {"the same day of the month in April", At(4, 5, 0), false},
        {"yesterday", At(5, 4, 0), false},
        {"tomorrow (the clock was set back)", At(5, 6, 0), false},
        {"never set", 0, false},
    };
    for (const Case& c : cases) {
        profile::RenewDailySingleBalls renewals;
        renewals.__set_date(c.date);
        renewals.__set_usedRenews(3);
        ProfileExtensions::Update(renewals);
        EXPECT_EQ(renewals.usedRenews, c.kept ? 3 : 0) << c.what;
        EXPECT_EQ(renewals.date, c.kept ? c.date : today) << c.what;
    }
}

} // namespace
