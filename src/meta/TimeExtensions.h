#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Localisation;
}

// Conversions between seconds, ticks (100 ns since 0001-01-01) and Unix milliseconds, and the
// count-down texts the panels show. Main thread only, like the clock they serve.
struct IntExtensions {
    static constexpr std::int64_t TICKS_IN_SECOND = 10'000'000;

    static std::int64_t SecondsToTicks(std::int32_t seconds);
    static float TicksToSeconds(std::int64_t ticks);
    // "hh:mm:ss" from one hour on (hours not capped at 24), else "mm:ss". A negative value
    // (a count-down that already ran out) reads as 00:00.
    static std::string ToShortDateTimeString(std::int32_t value);
    // "2min 05s", "2 minutes " or "05s" with the words of the current language
    // ("TIME_MINUTES_SHORT", "TIME_MINUTES_FULL", "TIME_SECONDS_SHORT"). Negative reads as 0.
    static std::string ToDateTimeString(std::int32_t value, const engine::Localisation& words);
    // (value - min) / (max - min) as floats; no clamping.
    static float Noramalize(std::int32_t value, std::int32_t min, std::int32_t max);
};

struct LongExtensions {
    // UTC ticks of the instant `value` milliseconds after 1970-01-01 00:00:00 UTC, kept inside
    // the representable dates (0001-01-01 to 9999-12-31) whatever the value.
    static std::int64_t ToDateTimeUTCFromEpochMilli(std::int64_t value);
    // The same instant in the device's local time (its current offset from UTC).
    static std::int64_t ToDateTimeUserFromEpochMilli(std::int64_t value);
};

struct DateTimeExtensions {
    // Unix milliseconds of UTC ticks, truncated toward zero.
    static std::int64_t ToEpochMilli(std::int64_t utcTicks);
};
