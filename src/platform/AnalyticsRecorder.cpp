#include "platform/AnalyticsRecorder.h"

#include "platform/Uuid.h"
#include "platform/WallClock.h"

#include <spdlog/spdlog.h>

namespace platform {

AnalyticsRecorder::AnalyticsRecorder(AnalyticsIdentity identity, std::function<std::int64_t()> utcTicks)
    : _identity(std::move(identity)), _utcTicks(std::move(utcTicks)) {}

void AnalyticsRecorder::AddSink(std::unique_ptr<AnalyticsSink> sink) { _sinks.push_back(std::move(sink)); }

void AnalyticsRecorder::Record(AnalyticsEvent event) {
    AnalyticsRecord record;
    record.id = NewUuidV4();
    record.seq = _identity.nextSeq++;
    record.install = _identity.install;
    record.session = _identity.session;
    record.time = FormatUtcTimestamp(_utcTicks ? _utcTicks() : SystemWallClock().UtcTicks());
    record.event = std::move(event);
    const std::string line = ToJsonLine(record);
    for (const auto& sink : _sinks) sink->Write(record, line);
    ++_recorded;
}

void AnalyticsLogSink::Write(const AnalyticsRecord&, std::string_view line) {
    spdlog::info("[ZavoAnalytics] event {}", line);
}

} // namespace platform
