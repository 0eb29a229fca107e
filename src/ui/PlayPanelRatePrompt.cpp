#include "ui/PlayPanelRatePrompt.h"

#include "platform/WallClock.h"

#include <limits>

bool RateUsPromptDue(const profile::SystemData& system, std::int64_t nowTicks, int maxCount) {
    return nowTicks >= system.nextRateUSShowTime && system.rateUSShowedCount < maxCount;
}

bool AdvanceRateUsPrompt(profile::SystemData& system, std::int64_t nowTicks, int maxCount, int periodHours) {
    if (!RateUsPromptDue(system, nowTicks, maxCount)) return false;
    const std::int64_t period = static_cast<std::int64_t>(periodHours) * 3600 * platform::kTicksPerSecond;
    // A stored time near the end of the range stays there rather than wrapping into the past.
    const std::int64_t next = system.nextRateUSShowTime > std::numeric_limits<std::int64_t>::max() - period
                                  ? std::numeric_limits<std::int64_t>::max()
                                  : system.nextRateUSShowTime + period;
    system.__set_nextRateUSShowTime(next);
    system.__set_rateUSShowedCount(system.rateUSShowedCount + 1);
    return true;
}
