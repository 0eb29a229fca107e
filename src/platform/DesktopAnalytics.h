#pragma once

#include "platform/AnalyticsEventLog.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/AnalyticsUploader.h"
#include "platform/RemoteSettingsService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The analytics services of the desktop build: every event goes to the upload queue (when
// uploads are on), the local event log and the log, as one record.
namespace platform {

struct DesktopAnalyticsOptions {
    std::filesystem::path dataDirectory;
    std::optional<AnalyticsUploadOptions> upload;   // none: the uploader is off and nothing is queued
    std::function<std::int64_t()> utcTicks;         // the game's clock
    std::uint64_t rotateBytes = AnalyticsEventLog::kRotateBytes;
};

struct DesktopAnalytics {
    std::unique_ptr<AnalyticsRecorder> recorder;
    AnalyticsEventLog* eventLog = nullptr;   // the recorder's; null when the file cannot be used
    AnalyticsUploader* uploader = nullptr;   // the recorder's; null when uploads are off
};

// Opens the queue and the log (repairing what a crash left, the log catching up with the
// queue) and goes on with the data directory's sequence.
DesktopAnalytics OpenDesktopAnalytics(const DesktopAnalyticsOptions& options);

// Records that go only to the log: no data directory (tools, tests, dev scenes).
std::unique_ptr<AnalyticsRecorder> LogOnlyAnalyticsRecorder(std::function<std::int64_t()> utcTicks);

// The install's id, kept in "AnalyticsInstallId.txt" in the data directory; made on first use.
// A directory that cannot keep it gets a new id every run (logged).
std::string LoadOrCreateInstallId(const std::filesystem::path& dataDirectory);

// The upload settings from the remote values "AnalyticsUploadUrl" (empty: off),
// "AnalyticsUploadGzip", "AnalyticsBatchEvents" and "AnalyticsFlushSeconds". None when uploads
// are off; a value out of range keeps its default (logged).
std::optional<AnalyticsUploadOptions> UploadOptionsFrom(const RemoteSettingsService& remote);

} // namespace platform
