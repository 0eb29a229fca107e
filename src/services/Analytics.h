#pragma once

#include "profile/Records.h"

#include <optional>
#include <string>
#include <string_view>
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

// The game's analytics (`ZavoAnalytics`): one operation per event of the catalogue, each with
// its fixed event name, parameter keys and game-analytics ids. Events marked "always" are sent
// even after SkipEventsLog; the others only while the log is on (the default).
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // The match controller was created.
    virtual void StartGame() = 0;
    // A start-up step ("awake Init profile", "Load balls", ...). Always.
    virtual void LogLoadingEvent(std::string_view loadingPoint) = 0;
    // The remote "LevelModuleForCinematic", "SlowMoForCinematic" and "Mark" at the game
    // scene's start. Always.
    virtual void LogCinematicLevelModule(int levelModule) = 0;
    virtual void LogSlowMoIsOnForCinematic(bool isOn) = 0;
    virtual void LogRemoteSettingsMark(std::string_view mark) = 0;
    // Play started with the profile's automatic mirroring on / off.
    virtual void SendIsMirroring() = 0;
    virtual void SendNoMirroring() = 0;
    // A level started from the play panel with the active deck's cards (in deck order; they
    // are reported from the last to the first).
    virtual void LogHandBallsOnPlayStart(const std::vector<profile::BallCard>& ballCards) = 0;
    virtual void StartLevel(int levelIndex) = 0;
    virtual void WinGame(int levelIndex, int ringIndex, int totalPoint, int shootCount) = 0;
    // Every shot lost at the current ring point, also those that end in a continue.
    virtual void LoseGame(int levelIndex, int ringIndex, int totalPoint, int shootCount) = 0;
    // A missed shot that is simply retried.
    virtual void FirstShotFail() = 0;
    // The first ring point scored or skipped after `count` free retries.
    virtual void SendFirstShotFailCountBeforeGoal(int count, int level) = 0;
    virtual void LogDestructibleDestroy(std::string_view destructibleName, int levelIdx, int ringIdx) = 0;
    // On the quest timer's update, per quest: the names of its enumerations, its target, and
    // its progress fraction and active time.
    virtual void LogQuestUpdate(std::string_view difficulty, std::string_view ballType, std::string_view countType,
                                std::string_view questType, int targetValue, bool useBallType, float progress,
                                float progressTime) = 0;
    // A rewarded-video offer was taken up, declined or watched to its end.
    virtual void LogADSOffer(AnalyticsADSType type, AnalyticsADSResult result) = 0;
    // The skip button in play was pressed. Always.
    virtual void InGameSkipClick() = 0;
    // The skip panel's skip-the-hoop-by-video button was pressed. Always.
    virtual void SkipClickByOffer() = 0;
    // A panel became the active panel.
    virtual void OpenSceen(AnalyticsScreen screen) = 0;
    virtual void RateUSShow() = 0;
    // The leaderboard button: true at once when signed in, else the sign-in's outcome.
    virtual void LeaderboardsShow(bool isSucces) = 0;
    // The hard tutorial: a press beside the target; its confirm button.
    virtual void LogHardTutorialMissClick() = 0;
    virtual void LogHardTutorialGotItClick() = 0;
    virtual void LogOpenFromPushNotification(profile::NotificationType pushType) = 0;
    virtual void LogPushNotificationsEnabled(bool isEnabled) = 0;
    // The player's answer in the notification permission popup.
    virtual void LogAllowNotifications(bool isEnabled) = 0;
    virtual void LogFreeBallsPackCollect() = 0;

    // Only the "always" events from now on / every event again. No part of the game calls them.
    virtual void SkipEventsLog() = 0;
    virtual void StartEventsLog() = 0;

    // The application was paused or resumed: what waits is sent; on resume the services
    // reconnect.
    virtual void OnApplicationPause(bool paused) = 0;
    // Uploads wait until the profile is loaded and consent is given or not needed.
    virtual void AllowUpload(bool allowed) = 0;
};
