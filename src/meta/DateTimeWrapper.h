#pragma once

#include "platform/WallClock.h"

#include <cstdint>

// The one place where game code reads the wall clock. Every value is in ticks (100 ns since
// 0001-01-01, see platform/WallClock.h); local times unless the name says UTC.
//
// It reads the system clock unless the program (--now) or a test installs another clock.
// Main thread only.
class DateTimeWrapper {
public:
    static constexpr int SecondsInHour = 3600;
    static constexpr int SecondsInDay = 86400;
    static constexpr std::int64_t TICKS_IN_SECOND = platform::kTicksPerSecond;
    static constexpr std::int64_t TicksInDay = platform::kTicksPerDay;

    // The current local date and time.
    static std::int64_t Now();
    static std::int64_t UtcNow();
    // The time of day of Now(): a duration since local midnight, in [0, one day).
    static std::int64_t DayTime();
    // Local midnight of today.
    static std::int64_t Today();

    // The clock to read from now on; null goes back to the system clock. The caller keeps
    // `clock` alive while it is installed.
    static void UseClock(platform::WallClock* clock);
    static platform::WallClock& Clock();
};

// Installs a clock for the life of a scope (tests), then puts the previous one back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(platform::WallClock& clock) : _previous(&DateTimeWrapper::Clock()) { DateTimeWrapper::UseClock(&clock); }
    ~ScopedWallClock() { DateTimeWrapper::UseClock(_previous); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    platform::WallClock* _previous;
};
