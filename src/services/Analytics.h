#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The screens a panel reports when it becomes the active panel (`ZavoAnalytics.Screen`).
enum class AnalyticsScreen {
    NotSetName = -1,
    Tutorial = 0,
    Restart = 1,
    Continue = 2,
    Win = 3,
    InGame = 4,
    Settings = 5,
    Main = 6,
    Deck = 7,
    Roulette = 8,
    InitialGame = 9,
    Missions = 10,
    Rewards = 11,
    DailyBonus = 12,
    GDPRInfo = 13,
    SkipRing = 14,
};

// The enumerator's name ("Main"), as analytics sends it.
std::string_view ToString(AnalyticsScreen screen);
// By name; none for a name that is not a screen.
std::optional<AnalyticsScreen> AnalyticsScreenNamed(std::string_view name);

// Parameters of an analytics event, in order: name and value as text.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// The game's analytics: every event goes to all analytics services at once.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void StartGame() = 0;
    virtual void LogLoadingEvent(std::string_view step) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    // A panel became the active panel.
    virtual void OpenSceen(AnalyticsScreen screen) = 0;
    // The player's answer in the notification permission popup.
    virtual void LogAllowNotifications(bool isEnabled) = 0;
};
