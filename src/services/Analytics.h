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

// Which rewarded-video offer an "ADS offer" event is about (`ZavoAnalytics.ADSType`), and what
// the player did with it (`ZavoAnalytics.ADSResult`).
enum class AnalyticsADSType { Continue = 0, RouletteOneMore = 1, DailyBonus = 2, RenewQuests = 3, SkipRing = 4 };
enum class AnalyticsADSResult { Skip = 0, WatchClick = 1, Watched = 2 };
std::string_view ToString(AnalyticsADSType type);
std::string_view ToString(AnalyticsADSResult result);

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
    // A rewarded-video offer was taken up, declined or watched to its end. By default the plain
    // "ADS offer" event with the type and result names.
    virtual void LogADSOffer(AnalyticsADSType type, AnalyticsADSResult result) {
        LogEvent("ADS offer", {{"ADS type", std::string(ToString(type))}, {"ADS result", std::string(ToString(result))}});
    }
    // The rating prompt was shown.
    virtual void RateUSShow() { LogEvent("RateUSShow", {}); }
    // The start panel's leaderboard button: whether the board was shown (signed in, or the
    // sign-in it asked for succeeded).
    virtual void LeaderboardsShow(bool isSucces) { LogEvent("LeaderboardsShowTrying", {{"Succes", isSucces ? "True" : "False"}}); }
    // The skip panel's skip-the-hoop-by-video button was pressed.
    virtual void SkipClickByOffer() { LogEvent("inGameSkipByOffer", {}); }
    // A target beside a hoop was knocked down: the name of its object, the level and the ring.
    virtual void LogDestructibleDestroy(std::string_view destructibleName, int levelIdx, int ringIdx) {
        LogEvent("Destructible destroy", {{"name", std::string(destructibleName)},
                                          {"levelIdx", std::to_string(levelIdx)},
                                          {"ringIdx", std::to_string(ringIdx)}});
    }
};
