#pragma once

#include "platform/AnalyticsRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Who is reporting: the install (kept in the data directory), this run, and the `seq` the next
// record gets.
struct AnalyticsIdentity {
    std::string install;
    std::string session;
    std::int64_t nextSeq = 1;
};

// Stamps each event into a record (a new id, the next seq, the time) and hands the same record
// to every sink, in the order they were added. Main thread only.
class AnalyticsRecorder {
public:
    // `utcTicks` is the game's clock (platform/WallClock.h ticks, UTC).
    AnalyticsRecorder(AnalyticsIdentity identity, std::function<std::int64_t()> utcTicks);

    void AddSink(std::unique_ptr<AnalyticsSink> sink);
    void Record(AnalyticsEvent event);

    const AnalyticsIdentity& Identity() const { return _identity; }
    std::uint64_t Recorded() const { return _recorded; }

private:
    AnalyticsIdentity _identity;
    std::function<std::int64_t()> _utcTicks;
    std::vector<std::unique_ptr<AnalyticsSink>> _sinks;
    std::uint64_t _recorded = 0;
};

// The log line of each record: "[ZavoAnalytics] event {...}".
class AnalyticsLogSink final : public AnalyticsSink {
public:
    void Write(const AnalyticsRecord& record, std::string_view line) override;
};

} // namespace platform
