#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the game reports: the event's name, its parameters (key -> value, in order) and the
// game-analytics events it stands for, in order: {"design": ID} or {"design": ID, "value": N},
// and {"progression": "start"|"complete"|"fail", "ids": [...]} with a "score" where one is given.
struct AnalyticsEvent {
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    nlohmann::ordered_json ga = nlohmann::ordered_json::array();
};

// One event as every sink gets it, stamped with its id (a random UUID), its place in the data
// directory's sequence (1, 2, ...), the install and the run (UUIDs) and the UTC time.
struct AnalyticsRecord {
    std::string id;
    std::int64_t seq = 0;
    std::string install;
    std::string session;
    std::string time;   // "YYYY-MM-DDTHH:MM:SS.mmmZ"
    AnalyticsEvent event;
};

// The record as one line of JSON without the line break, the same in the event log, on the wire
// and in the tool: "id", "seq", "install", "session", "time", "name", "params", "ga" in that
// order. Bytes of a text that are not UTF-8 become U+FFFD, so every record stays JSON.
std::string ToJsonLine(const AnalyticsRecord& record);

struct ParsedAnalyticsRecord {
    std::optional<AnalyticsRecord> record;   // none when the line is not a whole record
    std::string problem;                     // why not
};
ParsedAnalyticsRecord ParseAnalyticsRecord(std::string_view line);

// Where records go: the event log file, the uploader's queue, the log. Main thread only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // `line` is ToJsonLine(record).
    virtual void Write(const AnalyticsRecord& record, std::string_view line) = 0;
};

} // namespace platform
