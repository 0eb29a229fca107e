#pragma once

#include "services/Analytics.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class AnalyticsRecorder;
class AnalyticsUploader;
struct AnalyticsEvent;
}

// The game's analytics. Each operation makes one record (the event's name, its parameters and
// the game-analytics events it stands for) and hands it to the recorder, which stamps it and
// writes it to every sink (desktop: the upload queue, the local event log, the log).
//
// The first operation initialises the services, so a run's records begin "Analytics Init",
// "Start game". On the desktop there is no advertising identifier and the social channel is
// ready at once; install attribution has a key (a setting, never logged) and no service to
// connect to.
class ZavoAnalytics final : public IAnalytics {
public:
    struct Settings {
        // Issued by the attribution service: 32 upper-case letters and digits. Empty: none.
        std::string attributionKey;
    };
    // "attributionKey" from the game's settings file (Settings/Analytics.json). A missing or bad
    // file is one log line and gives no key.
    static Settings ReadSettings(const std::filesystem::path& file);

    // `uploader` is the recorder's sink that uploads, or null.
    ZavoAnalytics(std::unique_ptr<platform::AnalyticsRecorder> recorder, platform::AnalyticsUploader* uploader = nullptr,
                  Settings settings = {});
    ~ZavoAnalytics() override;

    void StartGame() override;
    void LogLoadingEvent(std::string_view loadingPoint) override;
    void LogCinematicLevelModule(int levelModule) override;
    void LogSlowMoIsOnForCinematic(bool isOn) override;
    void LogRemoteSettingsMark(std::string_view mark) override;
    void SendIsMirroring() override;
    void SendNoMirroring() override;
    void LogHandBallsOnPlayStart(const std::vector<profile::BallCard>& ballCards) override;
    void StartLevel(int levelIndex) override;
    void WinGame(int levelIndex, int ringIndex, int totalPoint, int shootCount) override;
    void LoseGame(int levelIndex, int ringIndex, int totalPoint, int shootCount) override;
    void FirstShotFail() override;
    void SendFirstShotFailCountBeforeGoal(int count, int level) override;
    void LogDestructibleDestroy(std::string_view destructibleName, int levelIdx, int ringIdx) override;
    void LogQuestUpdate(std::string_view difficulty, std::string_view ballType, std::string_view countType,
                        std::string_view questType, int targetValue, bool useBallType, float progress,
                        float progressTime) override;
    void LogADSOffer(AnalyticsADSType type, AnalyticsADSResult result) override;
    void InGameSkipClick() override;
    void SkipClickByOffer() override;
    void OpenSceen(AnalyticsScreen screen) override;
    void RateUSShow() override;
    void LeaderboardsShow(bool isSucces) override;
    void LogHardTutorialMissClick() override;
    void LogHardTutorialGotItClick() override;
    void LogOpenFromPushNotification(profile::NotificationType pushType) override;
    void LogPushNotificationsEnabled(bool isEnabled) override;
    void LogAllowNotifications(bool isEnabled) override;
    void LogFreeBallsPackCollect() override;
    void SkipEventsLog() override { _enabled = false; }
    void StartEventsLog() override { _enabled = true; }
    void OnApplicationPause(bool paused) override;
    void AllowUpload(bool allowed) override;

private:
    void Init();
    void LogInit();
    void ConnectAttribution(bool again) const;
    // Sends unless the log is off and the event is not an "always" one.
    void Send(bool always, platform::AnalyticsEvent event);

    std::unique_ptr<platform::AnalyticsRecorder> _recorder;
    platform::AnalyticsUploader* _uploader;
    Settings _settings;
    bool _enabled = true;
    bool _initialised = false;
};
