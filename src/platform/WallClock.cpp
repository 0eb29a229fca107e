#include "platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::int64_t UtcTicksNow() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since / 100;
}

// Seconds east of UTC that the time zone applies at Unix time `when`.
std::int64_t OffsetSecondsAt(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return 0;
    return local.tm_gmtoff;
}

// Accepts only the digits 0 to 9, so signs and spaces fail; `out` is written only on success.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

} // namespace

std::int64_t SystemWallClock::UtcTicks() { return UtcTicksNow(); }

std::int64_t SystemWallClock::LocalTicks() {
    // One clock reading serves both the offset lookup and the sum, so the two cannot fall on
    // different sides of an offset change.
    const std::int64_t utc = UtcTicksNow();
    const auto unixSeconds = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    return utc + OffsetSecondsAt(unixSeconds) * kTicksPerSecond;
}

StartedWallClock::StartedWallClock(std::int64_t startLocalTicks, std::int64_t utcOffsetTicks,
                                   std::function<double()> elapsedSeconds)
    : _startLocalTicks(startLocalTicks), _utcOffsetTicks(utcOffsetTicks), _elapsedSeconds(std::move(elapsedSeconds)) {}

std::int64_t StartedWallClock::LocalTicks() {
    // Without a function the clock stands still at its start time.
    const double elapsed = _elapsedSeconds ? _elapsedSeconds() : 0.0;
    // Whole ticks; a run would need thousands of years for the double to lose a tick's precision.
    return _startLocalTicks + static_cast<std::int64_t>(std::floor(elapsed * static_cast<double>(kTicksPerSecond)));
}

std::int64_t StartedWallClock::UtcTicks() { return LocalTicks() - _utcOffsetTicks; }

std::int64_t CivilToTicks(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days days{year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}};
    // The day count is widened first because 24,856 days or more, in seconds, exceed 32 bits.
    // 1970-01-02 00:00:01 gives 86,401.
    const std::int64_t seconds = std::int64_t{days.time_since_epoch().count()} * 86'400 + hour * 3600 + minute * 60 + second;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

std::string FormatLocalDateTime(std::int64_t localTicks) {
    using namespace std::chrono;
    const std::int64_t sinceEpoch = localTicks - kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    if (sinceEpoch % kTicksPerSecond < 0) --seconds;   // floor for times before 1970
    std::int64_t days = seconds / 86'400;
    std::int64_t rest = seconds % 86'400;
    // One tick before 1970 arrives here as second -1: day 0 and rest -1 become day -1 and rest
    // 86,399, printed as 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += 86'400;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

std::string FormatUtcTimestamp(std::int64_t utcTicks) {
    constexpr std::int64_t kTicksPerMilli = kTicksPerSecond / 1000;
    std::int64_t inSecond = (utcTicks - kUnixEpochTicks) % kTicksPerSecond;
    if (inSecond < 0) inSecond += kTicksPerSecond;
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(inSecond / kTicksPerMilli));
    return FormatLocalDateTime(utcTicks) + millis;
}

std::optional<std::int64_t> ParseLocalDateTime(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses dates such as 30 February or month 0; a leap second written as :60 is refused
    // too.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return CivilToTicks(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute, second);
}

std::int64_t UtcOffsetAtLocal(std::int64_t localTicks) {
    // Read the local fields back and let mktime find the UTC instant (it knows daylight saving).
    const auto localSeconds = static_cast<std::time_t>((localTicks - kUnixEpochTicks) / kTicksPerSecond);
    // gmtime_r only splits the local count into fields, applying no zone. Two hours east of UTC,
    // local 12:00 comes back from mktime as 10:00 UTC, a difference of 7,200 seconds.
    std::tm fields{};
    if (!gmtime_r(&localSeconds, &fields)) return 0;
    // gmtime_r leaves 0 here, which would claim standard time; -1 makes mktime decide.
    fields.tm_isdst = -1;
    const std::time_t utc = std::mktime(&fields);
    if (utc == static_cast<std::time_t>(-1)) return 0;
    return (static_cast<std::int64_t>(localSeconds) - static_cast<std::int64_t>(utc)) * kTicksPerSecond;
}

} // namespace platform
