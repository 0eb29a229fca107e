#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The device's wall clock, as ticks: signed 64-bit counts of 100 ns since 0001-01-01 00:00:00.
// Local ticks are the local date and time written the same way (the time zone's offset added).
// Game code reads it only through DateTimeWrapper (meta/DateTimeWrapper.h).
namespace platform {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;   // 1970-01-01 00:00:00 UTC

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t LocalTicks() = 0;
    virtual std::int64_t UtcTicks() = 0;
};

// The system clock and the time zone of the process (TZ, /etc/localtime).
class SystemWallClock final : public WallClock {
public:
    std::int64_t LocalTicks() override;
    std::int64_t UtcTicks() override;
};

// A clock that starts at a chosen local time and then runs on `elapsedSeconds` (seconds since
// the start): `--now`. The time zone offset is the one in force at the start.
class StartedWallClock final : public WallClock {
public:
    StartedWallClock(std::int64_t startLocalTicks, std::int64_t utcOffsetTicks, std::function<double()> elapsedSeconds);
    std::int64_t LocalTicks() override;
    std::int64_t UtcTicks() override;

private:
    std::int64_t _startLocalTicks;
    std::int64_t _utcOffsetTicks;
    std::function<double()> _elapsedSeconds;
};

// A clock that shows exactly what it is told (tests, tools).
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t localTicks = 0, std::int64_t utcOffsetTicks = 0)
        : localTicks(localTicks), utcOffsetTicks(utcOffsetTicks) {}
    std::int64_t LocalTicks() override { return localTicks; }
    std::int64_t UtcTicks() override { return localTicks - utcOffsetTicks; }

    std::int64_t localTicks;
    std::int64_t utcOffsetTicks;   // local minus UTC
};

// "YYYY-MM-DDTHH:MM:SS" (local time, years 1..9999) as local ticks; none for any other text or an
// impossible date ("2027-02-30T10:00:00").
std::optional<std::int64_t> ParseLocalDateTime(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS" of local ticks (the form ParseLocalDateTime reads).
std::string FormatLocalDateTime(std::int64_t localTicks);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" of UTC ticks: ISO 8601 with milliseconds (cut, not rounded).
std::string FormatUtcTimestamp(std::int64_t utcTicks);

// Local ticks of a civil date and time (no validation).
std::int64_t CivilToTicks(int year, unsigned month, unsigned day, int hour, int minute, int second);

// The offset (local minus UTC, in ticks) that the process's time zone gives the local time
// `localTicks`; 0 when the C library cannot tell.
std::int64_t UtcOffsetAtLocal(std::int64_t localTicks);

} // namespace platform
