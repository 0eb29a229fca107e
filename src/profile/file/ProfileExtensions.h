#pragma once

#include "profile/Records.h"

#include <glm/vec4.hpp>

#include <cstdint>

// Small operations on profile records that the market, notifications and the daily bonus share.
// Times are ticks of DateTimeWrapper (local time, 100 ns since 0001-01-01).
//
// Timer values come from the save file and may be anything: sums saturate instead of
// overflowing, and LaunchTimer moves by whole periods in one division, never in a loop.
//
// The market's own operations on these records (the daily single balls, the free ball pack)
// arrive with the market.
namespace profile {

class ProfileExtensions {
public:
    // The timer was never started: its last boundary is 1000 ticks or less (negative included).
    static bool NotSet(const UpdateTimerParams& timer);
    // Starts a timer that was never started: last boundary = today's local midnight + the start
    // of day. A started timer is left alone.
    static void Update(UpdateTimerParams& timer);
    // The period has elapsed: last boundary + period is strictly before now.
    static bool Ready(const UpdateTimerParams& timer);
    // Moves the last boundary forward by whole periods while the next boundary is before now, so
    // that afterwards it is at or after now. A period of 0 or less changes nothing.
    static void LaunchTimer(UpdateTimerParams& timer);
    // Whole seconds (truncated toward zero) from now until the free ball pack's next boundary;
    // negative once it has passed. Clamped to 32 bits.
    static std::int32_t GetTimeOfNextUpdateInSec(const Market& market);
    // The player owns the no-ads item.
    static bool NoAds(const Profile& profile);
    // Text colour of a rarity (red, green, blue, alpha in 0..1): Common white, Rare light cyan,
    // Epic magenta, anything else white.
    static glm::vec4 GetColorText(Rarity rarity);
    // Starts a new day's count of video-paid renewals when `date` is not today's local date: the
    // whole date is compared (a count from the same day of another month does not carry over).
    static void Update(RenewDailySingleBalls& dailyBalls);
};

} // namespace profile
