/*
 * Converts between seconds, ticks and Unix milliseconds, and builds count-down texts. Date
 * conversions stay in 64-bit integers and are clamped to the valid date range, and the local-time
 * version builds on the UTC one. The text methods first raise negative input to 0, so the digit
 * helper sees only values from 0 to 59.
 */
#include "meta/TimeExtensions.h"

#include "engine/localisation/Localisation.h"
#include "meta/DateTimeWrapper.h"
#include "platform/WallClock.h"

#include <algorithm>

namespace {

constexpr std::int64_t kTicksPerMilli = 10'000;
constexpr std::int64_t kMaxDateTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999

void AppendTwoDigits(std::string& text, std::int32_t value) {
    if (value <= 9) text += '0';
    text += std::to_string(value);
}

} // namespace

std::int64_t IntExtensions::SecondsToTicks(std::int32_t seconds) {
    // Widened before multiplying: as a 32-bit product this would overflow from 215 seconds on.
    return static_cast<std::int64_t>(seconds) * TICKS_IN_SECOND;
}

float IntExtensions::TicksToSeconds(std::int64_t ticks) {
    // A float keeps 24 significant bits, so this suits spans rather than dates: near 6.4e10
    // seconds, a date of our time, neighbouring floats lie 4096 seconds apart.
    return static_cast<float>(ticks) / 10'000'000.0f;
}

std::string IntExtensions::ToShortDateTimeString(std::int32_t value) {
    value = std::max(value, 0);
    const std::int32_t hours = value / 3600;
    const std::int32_t minutes = value % 3600 / 60;
    const std::int32_t seconds = value % 60;
    std::string text;
    if (value >= 3600) {
        // 35999 is 9:59:59, the last value with a one-digit hour. 3661 gives 01:01:01, and 360000
        // gives 100:00:00.
        if (value <= 35999) text += '0';
        text += std::to_string(hours);
        text += ':';
    }
    AppendTwoDigits(text, minutes);
    text += ':';
    AppendTwoDigits(text, seconds);
    return text;
}

std::string IntExtensions::ToDateTimeString(std::int32_t value, const engine::Localisation& words) {
    value = std::max(value, 0);
    const std::int32_t minutes = value / 60;
    const std::int32_t seconds = value % 60;
    std::string text;
    // 125 takes this branch with 2 and 05; 120 has no seconds left and takes the full minutes word
    // below.
    if (value >= 60 && seconds > 0) {
        text += std::to_string(minutes);
        text += words.Translate("TIME_MINUTES_SHORT");
        text += ' ';
        AppendTwoDigits(text, seconds);
        text += words.Translate("TIME_SECONDS_SHORT");
    } else if (value >= 60) {
        text += std::to_string(minutes);
        text += ' ';
        text += words.Translate("TIME_MINUTES_FULL");
        text += ' ';
    } else {
        AppendTwoDigits(text, seconds);
        text += words.Translate("TIME_SECONDS_SHORT");
    }
    return text;
}

float IntExtensions::Noramalize(std::int32_t value, std::int32_t min, std::int32_t max) {
    // The subtractions are done in 32-bit integers, so both differences must fit there, and min
    // and max must differ.
    return static_cast<float>(value - min) / static_cast<float>(max - min);
}

std::int64_t LongExtensions::ToDateTimeUTCFromEpochMilli(std::int64_t value) {
    // Whole milliseconds added in integers (doubles lose ticks at today's dates), clamped so that
    // any value the time server sends stays a real date.
    constexpr std::int64_t kMinMilli = -platform::kUnixEpochTicks / kTicksPerMilli;
    // The division drops the last 9,999 ticks, so the largest result is 23:59:59.999 on the final
    // day.
    constexpr std::int64_t kMaxMilli = (kMaxDateTicks - platform::kUnixEpochTicks) / kTicksPerMilli;
    return platform::kUnixEpochTicks + std::clamp(value, kMinMilli, kMaxMilli) * kTicksPerMilli;
}

std::int64_t LongExtensions::ToDateTimeUserFromEpochMilli(std::int64_t value) {
    const std::int64_t utc = ToDateTimeUTCFromEpochMilli(value);
    // This is the offset in force now, even when the instant lies on the other side of a daylight
    // saving change.
    const std::int64_t offset = DateTimeWrapper::Now() - DateTimeWrapper::UtcNow();
    // Clamped again because the offset can push a date at either limit out of range.
    return std::clamp(utc + offset, std::int64_t{0}, kMaxDateTicks);
}

std::int64_t DateTimeExtensions::ToEpochMilli(std::int64_t utcTicks) {
    return (utcTicks - platform::kUnixEpochTicks) / kTicksPerMilli;
}
