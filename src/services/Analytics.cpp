/*
 * Translates the analytics enums to the names used in events, and screen names back to their
 * values. Both screen directions search one table, so a name and its value cannot drift apart.
 */
#include "services/Analytics.h"

#include <array>
#include <utility>

namespace {

// The size must match the rows: an extra row does not compile, while a missing one leaves a
// zero-filled entry, an empty name paired with Tutorial (0).
constexpr std::array<std::pair<AnalyticsScreen, std::string_view>, 16> kScreens{{
    {AnalyticsScreen::NotSetName, "NotSetName"}, {AnalyticsScreen::Tutorial, "Tutorial"},
    {AnalyticsScreen::Restart, "Restart"},       {AnalyticsScreen::Continue, "Continue"},
    {AnalyticsScreen::Win, "Win"},               {AnalyticsScreen::InGame, "InGame"},
    {AnalyticsScreen::Settings, "Settings"},     {AnalyticsScreen::Main, "Main"},
    {AnalyticsScreen::Deck, "Deck"},             {AnalyticsScreen::Roulette, "Roulette"},
    {AnalyticsScreen::InitialGame, "InitialGame"}, {AnalyticsScreen::Missions, "Missions"},
    {AnalyticsScreen::Rewards, "Rewards"},       {AnalyticsScreen::DailyBonus, "DailyBonus"},
    {AnalyticsScreen::GDPRInfo, "GDPRInfo"},     {AnalyticsScreen::SkipRing, "SkipRing"},
}};

} // namespace

std::string_view ToString(AnalyticsScreen screen) {
    for (const auto& [value, name] : kScreens)
        if (value == screen) return name;
    return "NotSetName";
}

// The match is exact and case-sensitive, so "main" finds nothing. "NotSetName" is a row too and
// yields that value, not nullopt.
std::optional<AnalyticsScreen> AnalyticsScreenNamed(std::string_view name) {
    for (const auto& [value, known] : kScreens)
        if (known == name) return value;
    return std::nullopt;
}

// A value outside the enum also reads as "Continue", so the text alone cannot reveal it.
std::string_view ToString(AnalyticsADSType type) {
    switch (type) {
    case AnalyticsADSType::Continue: return "Continue";
    case AnalyticsADSType::RouletteOneMore: return "RouletteOneMore";
    case AnalyticsADSType::DailyBonus: return "DailyBonus";
    case AnalyticsADSType::RenewQuests: return "RenewQuests";
    case AnalyticsADSType::SkipRing: return "SkipRing";
    }
    return "Continue";
}

std::string_view ToString(AnalyticsADSResult result) {
    switch (result) {
    case AnalyticsADSResult::Skip: return "Skip";
    case AnalyticsADSResult::WatchClick: return "WatchClick";
    case AnalyticsADSResult::Watched: return "Watched";
    }
    return "Skip";
}
