/*
 * Serves local and UTC ticks from the installed clock, or from the system clock while none is
 * installed.
 */
#include "meta/DateTimeWrapper.h"

namespace {

// Returns a reference to the pointer so that UseClock can assign through it.
platform::WallClock*& Installed() {
    static platform::WallClock* clock = nullptr;
    return clock;
}

// Floor modulo: a time of day is never negative, even for a clock set before year 1.
std::int64_t TimeOfDay(std::int64_t ticks) {
    // The remainder takes the sign of ticks: -1 leaves -1, which becomes the last tick of a day.
    const std::int64_t rest = ticks % DateTimeWrapper::TicksInDay;
    return rest < 0 ? rest + DateTimeWrapper::TicksInDay : rest;
}

} // namespace

platform::WallClock& DateTimeWrapper::Clock() {
    static platform::SystemWallClock system;
    platform::WallClock* clock = Installed();
    return clock ? *clock : system;
}

void DateTimeWrapper::UseClock(platform::WallClock* clock) { Installed() = clock; }

std::int64_t DateTimeWrapper::Now() { return Clock().LocalTicks(); }

std::int64_t DateTimeWrapper::UtcNow() { return Clock().UtcTicks(); }

std::int64_t DateTimeWrapper::DayTime() { return TimeOfDay(Now()); }

std::int64_t DateTimeWrapper::Today() {
    // One reading serves both terms; two could fall on either side of midnight.
    const std::int64_t now = Now();
    return now - TimeOfDay(now);
}
