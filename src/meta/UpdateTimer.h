#pragma once

#include "engine/events/Event.h"
#include "profile/Records.h"

#include <cstdint>

// A periodic timer whose boundaries lie at a fixed offset from local midnight and then every
// period (quest renewal, market offers, video limits). It does not run by itself: its owner
// polls it. All times are ticks of DateTimeWrapper (local time).
//
// Until the last boundary is known (_lastUpdateTime <= 0) the boundaries are today's midnight
// + _startDayTime + any whole multiple of the period; once known, _lastUpdateTime + multiples.
// A boundary exactly at now is not yet passed.
//
// Values may come from a save file and be anything: every step is computed without overflow
// and moves by whole periods in one division, never in a loop.
class UpdateTimer {
public:
    UpdateTimer(std::int64_t startDayTimeInTicks, std::int64_t updatePeriodInTicks);
    // Copies the record's three values; the record is not kept and never written to.
    explicit UpdateTimer(const profile::UpdateTimerParams& timerParams);
    UpdateTimer(std::int32_t startDayTimeInSec, std::int32_t updatePeriodInSec);

    // Stores the value unchanged (restoring a saved boundary).
    void SetLastUpdateTime(std::int64_t lastUpdateTimeInTicks) { _lastUpdateTime = lastUpdateTimeInTicks; }
    // Moves the last boundary onto the boundary at or before now, stores and returns it.
    std::int64_t CalculateLastUpdateTime();
    // The period has elapsed: last boundary + period is strictly before now. Changes nothing.
    bool IsReady() const;
    // Ticks from now to the next boundary. When the period has already elapsed, the timer turns
    // over first (CalculateLastUpdateTime) and OnUpdate is invoked.
    std::int64_t GetTimeUntilUpdate();
    // GetTimeUntilUpdate in whole seconds, truncated toward zero (clamped to 32 bits).
    std::int32_t GetTimeUntilUpdateInSec();

    std::int64_t LastUpdateTime() const { return _lastUpdateTime; }
    std::int64_t StartDayTime() const { return _startDayTime; }
    std::int64_t UpdatePeriod() const { return _updatePeriod; }

    engine::Event<> OnUpdate;

private:
    void CheckTimerIsCorrect();

    std::int64_t _startDayTime = 0;     // offset from local midnight of the anchor boundary
    std::int64_t _lastUpdateTime = -1;  // absolute local time of the latest boundary; <= 0: not set
    std::int64_t _updatePeriod = 0;     // > 0 once constructed
};
