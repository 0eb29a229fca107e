#include "profile/file/ProfileExtensions.h"

#include "meta/DateTimeWrapper.h"

#include <algorithm>
#include <limits>

namespace profile {
namespace {

// Wide enough that no sum or difference of two 64-bit values overflows.
using Wide = __int128;

std::int64_t Saturate(Wide value) {
    constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
    constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::clamp(value, kMin, kMax));
}

// Local midnight of the day that holds `ticks` (floor: correct before year 1 too).
std::int64_t MidnightOf(std::int64_t ticks) {
    const std::int64_t rest = ticks % DateTimeWrapper::TicksInDay;
    return ticks - (rest < 0 ? rest + DateTimeWrapper::TicksInDay : rest);
}

constexpr std::int64_t kNotSetAtOrBelow = 1000;

} // namespace

bool ProfileExtensions::NotSet(const UpdateTimerParams& timer) { return timer.lastUpdateTimeInTicks <= kNotSetAtOrBelow; }

void ProfileExtensions::Update(UpdateTimerParams& timer) {
    if (!NotSet(timer)) return;
    timer.__set_lastUpdateTimeInTicks(Saturate(Wide{DateTimeWrapper::Today()} + timer.startDayTimeInTicks));
}

bool ProfileExtensions::Ready(const UpdateTimerParams& timer) {
    return Wide{timer.lastUpdateTimeInTicks} + timer.updatePeriodInTicks < Wide{DateTimeWrapper::Now()};
}

void ProfileExtensions::LaunchTimer(UpdateTimerParams& timer) {
    const Wide period = timer.updatePeriodInTicks;
    if (period <= 0) return;
    const Wide now = DateTimeWrapper::Now();
    const Wide last = timer.lastUpdateTimeInTicks;
    if (last + period >= now) return;
    // The step-by-step rule adds the period k times, k the smallest count with
    // last + (k + 1) * period >= now; the result stays below now, so it fits in 64 bits.
    const Wide steps = (now - last + period - 1) / period - 1;
    timer.__set_lastUpdateTimeInTicks(Saturate(last + steps * period));
}

std::int32_t ProfileExtensions::GetTimeOfNextUpdateInSec(const Market& market) {
    const UpdateTimerParams& timer = market.freeBallsPackTimer;
    const Wide remaining = Wide{timer.lastUpdateTimeInTicks} + timer.updatePeriodInTicks - DateTimeWrapper::Now();
    const Wide seconds = remaining / DateTimeWrapper::TICKS_IN_SECOND;   // truncates toward zero
    constexpr Wide kMax = std::numeric_limits<std::int32_t>::max();
    constexpr Wide kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(seconds, kMin, kMax));
}

bool ProfileExtensions::NoAds(const Profile& profile) {
    return GetSpecialItems(profile.inventory).contains(SpecialItem::NoAds);
}

glm::vec4 ProfileExtensions::GetColorText(Rarity rarity) {
    switch (rarity) {
    case Rarity::Rare:
        return {0.55f, 1.0f, 1.0f, 1.0f};
    case Rarity::Epic:
        return {1.0f, 0.0f, 1.0f, 1.0f};
    case Rarity::Common:
    default:
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

void ProfileExtensions::Update(RenewDailySingleBalls& dailyBalls) {
    const std::int64_t today = DateTimeWrapper::Today();
    if (MidnightOf(dailyBalls.date) == today) return;
    dailyBalls.__set_usedRenews(0);
    dailyBalls.__set_date(today);
}

} // namespace profile
