#include "platform/DesktopAnalytics.h"

#include "platform/AnalyticsUploadQueue.h"
#include "platform/Uuid.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>

namespace platform {
namespace {

constexpr const char* kInstallIdFileName = "AnalyticsInstallId.txt";

template <class T>
T Checked(const RemoteValue<T>& read, const char* key) {
    if (!read.problem.empty())
        spdlog::warn("{} remote value \"{}\" {}; the default is used", AnalyticsUploader::kTag, key, read.problem);
    return read.value;
}

} // namespace

std::string LoadOrCreateInstallId(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectory / kInstallIdFileName;
    std::string id;
    if (std::ifstream in{file}; in >> id && IsUuid(id)) return id;
    if (std::filesystem::exists(file))
        spdlog::warn("[ZavoAnalytics] {} holds no install id; a new one is made", file.string());
    id = NewUuidV4();
    const std::filesystem::path temp = file.string() + ".temp";
    std::error_code renamed;
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) renamed = std::make_error_code(std::errc::io_error);
    }
    if (!renamed) std::filesystem::rename(temp, file, renamed);
    if (renamed) spdlog::error("[ZavoAnalytics] cannot keep the install id in {}: {}", file.string(), renamed.message());
    return id;
}

std::optional<AnalyticsUploadOptions> UploadOptionsFrom(const RemoteSettingsService& remote) {
    AnalyticsUploadOptions options;
    options.url = Checked(remote.GetString("AnalyticsUploadUrl", ""), "AnalyticsUploadUrl");
    if (options.url.empty()) return std::nullopt;
    options.gzip = Checked(remote.GetBool("AnalyticsUploadGzip", false), "AnalyticsUploadGzip");
    const std::int32_t batch = Checked(remote.GetInt("AnalyticsBatchEvents", 100), "AnalyticsBatchEvents");
    if (batch >= 1 && batch <= 10'000) {
        options.batchEvents = static_cast<std::size_t>(batch);
    } else {
        spdlog::warn("{} AnalyticsBatchEvents {} is not from 1 to 10000; {} is used", AnalyticsUploader::kTag, batch,
                     options.batchEvents);
    }
    const float flush = Checked(remote.GetFloat("AnalyticsFlushSeconds", 30.0f), "AnalyticsFlushSeconds");
    if (flush > 0.0f && flush <= 86'400.0f) {
        options.flushSeconds = flush;
    } else {
        spdlog::warn("{} AnalyticsFlushSeconds {} is not above 0 and at most a day; {} is used", AnalyticsUploader::kTag,
                     flush, options.flushSeconds);
    }
    return options;
}

DesktopAnalytics OpenDesktopAnalytics(const DesktopAnalyticsOptions& options) {
    DesktopAnalytics opened;
    // A record is queued before it is logged: a kill between the two leaves it in the queue only.
    // Read before the uploader's worker starts on the queue.
    const std::optional<std::string> newestQueued = NewestQueuedLine(options.dataDirectory);
    std::unique_ptr<AnalyticsUploader> uploader;
    if (options.upload) {
        std::string error;
        uploader = AnalyticsUploader::Open(options.dataDirectory, *options.upload, error);
        if (uploader) {
            spdlog::info("{} uploads to {}{}, {} events a batch", AnalyticsUploader::kTag, options.upload->url,
                         options.upload->gzip ? " (gzip)" : "", options.upload->batchEvents);
        } else {
            spdlog::warn("{} off: {}", AnalyticsUploader::kTag, error);
        }
    }
    std::string error;
    std::unique_ptr<AnalyticsEventLog> eventLog =
        AnalyticsEventLog::Open(options.dataDirectory, error, options.rotateBytes);
    if (!eventLog) spdlog::error("[AnalyticsEvents] no local event log: {}", error);

    std::int64_t lastSeq = 0;
    if (newestQueued)
        if (const ParsedAnalyticsRecord parsed = ParseAnalyticsRecord(*newestQueued); parsed.record)
            lastSeq = parsed.record->seq;
    if (eventLog) {
        if (newestQueued) eventLog->CatchUp(*newestQueued);
        lastSeq = std::max(lastSeq, eventLog->LastSeq());
    }

    AnalyticsIdentity identity;
    identity.install = LoadOrCreateInstallId(options.dataDirectory);
    identity.session = NewUuidV4();
    identity.nextSeq = lastSeq + 1;
    opened.recorder = std::make_unique<AnalyticsRecorder>(std::move(identity), options.utcTicks);
    opened.uploader = uploader.get();
    opened.eventLog = eventLog.get();
    if (uploader) opened.recorder->AddSink(std::move(uploader));
    if (eventLog) opened.recorder->AddSink(std::move(eventLog));
    opened.recorder->AddSink(std::make_unique<AnalyticsLogSink>());
    return opened;
}

std::unique_ptr<AnalyticsRecorder> LogOnlyAnalyticsRecorder(std::function<std::int64_t()> utcTicks) {
    AnalyticsIdentity identity;
    identity.install = NewUuidV4();
    identity.session = NewUuidV4();
    auto recorder = std::make_unique<AnalyticsRecorder>(std::move(identity), std::move(utcTicks));
    recorder->AddSink(std::make_unique<AnalyticsLogSink>());
    return recorder;
}

} // namespace platform
