#include "meta/UpdateTimer.h"

#include "meta/DateTimeWrapper.h"

#include <spdlog/spdlog.h>

#include <limits>

namespace {

// Wide enough that no sum or difference of two 64-bit values, or of a value and a multiple of
// the period that stays within their distance, can overflow.
using Wide = __int128;

std::int64_t Saturate(Wide value) {
    if (value > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Non-negative remainder of value / period (period > 0).
Wide FloorMod(Wide value, Wide period) {
    const Wide rest = value % period;
    return rest < 0 ? rest + period : rest;
}

} // namespace

UpdateTimer::UpdateTimer(std::int64_t startDayTimeInTicks, std::int64_t updatePeriodInTicks)
    : _startDayTime(startDayTimeInTicks), _updatePeriod(updatePeriodInTicks) {
    CheckTimerIsCorrect();
}

UpdateTimer::UpdateTimer(const profile::UpdateTimerParams& timerParams)
    : _startDayTime(timerParams.startDayTimeInTicks),
      _lastUpdateTime(timerParams.lastUpdateTimeInTicks),
      _updatePeriod(timerParams.updatePeriodInTicks) {
    CheckTimerIsCorrect();
}

UpdateTimer::UpdateTimer(std::int32_t startDayTimeInSec, std::int32_t updatePeriodInSec)
    : _startDayTime(std::int64_t{startDayTimeInSec} * DateTimeWrapper::TICKS_IN_SECOND),
      _updatePeriod(std::int64_t{updatePeriodInSec} * DateTimeWrapper::TICKS_IN_SECOND) {
    CheckTimerIsCorrect();
}

void UpdateTimer::CheckTimerIsCorrect() {
    if (_updatePeriod > 0) return;
    spdlog::error("Timer UpdatePeriod <= 0!");
    _updatePeriod = DateTimeWrapper::TicksInDay;
}

std::int64_t UpdateTimer::CalculateLastUpdateTime() {
    const Wide now = DateTimeWrapper::Now();
    const Wide period = _updatePeriod;

    if (_lastUpdateTime <= 0) {
        // First use: anchor on today's midnight. s is the start offset moved by whole periods
        // into [w - period, w]; it may be negative (the boundary was yesterday).
        const Wide w = DateTimeWrapper::DayTime();
        Wide s = _startDayTime;
        if (s > w) {
            s = w - FloorMod(w - s, period);                        // largest s' <= w
        } else if (s + period < w) {
            s = (w - period) + FloorMod(s - (w - period), period);  // smallest s' with s' + period >= w
        }
        _lastUpdateTime = Saturate((now - w) + s);
        return _lastUpdateTime;
    }

    Wide last = _lastUpdateTime;
    if (now < last) {
        // The clock was set back: step back by whole periods until the boundary is not after now.
        const Wide periods = (last - now + period - 1) / period;
        last -= periods * period;
    }
    if (last + period < now) {
        // Forward by the whole periods that have fully passed; afterwards last < now <= last + period.
        const Wide periods = (now - last - 1) / period;
        last += periods * period;
    }
    _lastUpdateTime = Saturate(last);
    return _lastUpdateTime;
}

bool UpdateTimer::IsReady() const { return Wide{_lastUpdateTime} + _updatePeriod < Wide{DateTimeWrapper::Now()}; }

std::int64_t UpdateTimer::GetTimeUntilUpdate() {
    const Wide remaining = Wide{_lastUpdateTime} + _updatePeriod - DateTimeWrapper::Now();
    if (remaining >= 0) return Saturate(remaining);
    CalculateLastUpdateTime();
    const std::int64_t result = Saturate(Wide{_lastUpdateTime} + _updatePeriod - DateTimeWrapper::Now());
    OnUpdate.Invoke();
    return result;
}

std::int32_t UpdateTimer::GetTimeUntilUpdateInSec() {
    const std::int64_t seconds = GetTimeUntilUpdate() / DateTimeWrapper::TICKS_IN_SECOND;
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}
