#include "platform/AnalyticsRecord.h"

#include "platform/Uuid.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool IsTimestamp(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00.000Z";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
    }
    return true;
}

} // namespace

std::string ToJsonLine(const AnalyticsRecord& record) {
    std::string line;
    line.reserve(192 + record.event.name.size());
    line += R"({"id":")";
    line += record.id;
    line += R"(","seq":)";
    line += std::to_string(record.seq);
    line += R"(,"install":")";
    line += record.install;
    line += R"(","session":")";
    line += record.session;
    line += R"(","time":")";
    line += record.time;
    line += R"(","name":)";
    line += Dump(Json(record.event.name));
    line += R"(,"params":)";
    line += Dump(record.event.params);
    line += R"(,"ga":)";
    line += Dump(record.event.ga);
    line += '}';
    return line;
}

ParsedAnalyticsRecord ParseAnalyticsRecord(std::string_view line) {
    Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded()) return {std::nullopt, "is not JSON"};
    if (!json.is_object()) return {std::nullopt, "is not a JSON object"};
    const auto text = [&](const char* key, std::string& out) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    AnalyticsRecord record;
    if (!text("id", record.id) || !IsUuid(record.id)) return {std::nullopt, "has no \"id\" UUID"};
    const auto seq = json.find("seq");
    if (seq == json.end() || !seq->is_number_integer() || seq->get<std::int64_t>() < 1)
        return {std::nullopt, "has no \"seq\" of 1 or more"};
    record.seq = seq->get<std::int64_t>();
    if (!text("install", record.install) || !IsUuid(record.install)) return {std::nullopt, "has no \"install\" UUID"};
    if (!text("session", record.session) || !IsUuid(record.session)) return {std::nullopt, "has no \"session\" UUID"};
    if (!text("time", record.time) || !IsTimestamp(record.time))
        return {std::nullopt, "has no \"time\" of the form YYYY-MM-DDTHH:MM:SS.mmmZ"};
    if (!text("name", record.event.name)) return {std::nullopt, "has no \"name\" text"};
    const auto params = json.find("params");
    if (params == json.end() || !params->is_object()) return {std::nullopt, "has no \"params\" object"};
    record.event.params = std::move(*params);
    const auto ga = json.find("ga");
    if (ga == json.end() || !ga->is_array()) return {std::nullopt, "has no \"ga\" list"};
    record.event.ga = std::move(*ga);
    return {std::move(record), {}};
}

} // namespace platform
