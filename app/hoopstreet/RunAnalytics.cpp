#include "RunAnalytics.h"

#include "meta/DateTimeWrapper.h"
#include "platform/DesktopAnalytics.h"
#include "services/ZavoAnalytics.h"

RunAnalytics::RunAnalytics(const std::filesystem::path& dataDirectory, const platform::RemoteSettingsService& remote,
                           const std::filesystem::path& settingsFile) {
    platform::DesktopAnalyticsOptions options;
    options.dataDirectory = dataDirectory;
    options.upload = platform::UploadOptionsFrom(remote);
    options.utcTicks = [] { return DateTimeWrapper::UtcNow(); };
    platform::DesktopAnalytics opened = platform::OpenDesktopAnalytics(options);
    _recorder = opened.recorder.get();
    _eventLog = opened.eventLog;
    _uploader = opened.uploader;
    _analytics = std::make_unique<ZavoAnalytics>(std::move(opened.recorder), opened.uploader,
                                                 ZavoAnalytics::ReadSettings(settingsFile));
}

RunAnalytics::~RunAnalytics() = default;

std::unique_ptr<IAnalytics> RunAnalytics::TakeAnalytics() { return std::move(_analytics); }

void RunAnalytics::Finish() {
    if (_uploader) _uploader->Finish(kQuitUploadSeconds);
}

void RunAnalytics::Summarise(engine::RunSummary& summary) const {
    using Counts = platform::AnalyticsUploader::Counts;
    const Counts counts = _uploader ? _uploader->GetCounts() : Counts{};
    summary.Set("analyticsEvents", _eventLog ? _eventLog->Written() : _recorder->Recorded());
    summary.Set("analyticsUploaded", counts.uploaded);
    summary.Set("analyticsPending", counts.pending);
    summary.Set("analyticsDropped", counts.dropped);
}
