#pragma once

#include "engine/core/RunSummary.h"
#include "platform/RemoteSettingsService.h"
#include "services/Analytics.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {
class AnalyticsEventLog;
class AnalyticsRecorder;
class AnalyticsUploader;
}

// The game's analytics for one run of the program: the event log in the data directory, the
// uploader when the remote values name an endpoint, and the log.
class RunAnalytics {
public:
    // Uploads may wait at quit this long for their last answers.
    static constexpr double kQuitUploadSeconds = 2.0;

    RunAnalytics(const std::filesystem::path& dataDirectory, const platform::RemoteSettingsService& remote,
                 const std::filesystem::path& settingsFile);
    ~RunAnalytics();

    // The analytics for GameServices; once.
    std::unique_ptr<IAnalytics> TakeAnalytics();
    // At quit: the last uploads, for at most kQuitUploadSeconds.
    void Finish();
    // "analyticsEvents" (written this run), "analyticsUploaded" (acknowledged), "analyticsPending"
    // (queued at exit), "analyticsDropped".
    void Summarise(engine::RunSummary& summary) const;

private:
    std::unique_ptr<IAnalytics> _analytics;
    platform::AnalyticsRecorder* _recorder = nullptr;
    platform::AnalyticsEventLog* _eventLog = nullptr;
    platform::AnalyticsUploader* _uploader = nullptr;
};
