#pragma once

#include "platform/AnalyticsRecorder.h"
#include "services/ZavoAnalytics.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace testing_support {

// Hands every record to a function.
class CallbackSink final : public platform::AnalyticsSink {
public:
    explicit CallbackSink(std::function<void(const platform::AnalyticsRecord&)> each) : _each(std::move(each)) {}
    void Write(const platform::AnalyticsRecord& record, std::string_view) override { _each(record); }

private:
    std::function<void(const platform::AnalyticsRecord&)> _each;
};

// The game's own analytics, its records going to `each` (and nowhere else), on a fixed clock.
inline std::unique_ptr<ZavoAnalytics> AnalyticsInto(std::function<void(const platform::AnalyticsRecord&)> each) {
    platform::AnalyticsIdentity identity{"00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002", 1};
    auto recorder = std::make_unique<platform::AnalyticsRecorder>(std::move(identity), [] { return std::int64_t{0}; });
    recorder->AddSink(std::make_unique<CallbackSink>(std::move(each)));
    return std::make_unique<ZavoAnalytics>(std::move(recorder));
}

// The stack's "Open screen" records and the first call's "Analytics Init": what panel tests of
// a panel's own events leave out.
inline bool IsScreenOrStartUp(const platform::AnalyticsRecord& record) {
    return record.event.name == "Open screen" || record.event.name == "Analytics Init";
}

// A parameter's value as text: a text as it is, anything else as JSON ("3", "true").
inline std::string ValueText(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// "ADS offer Continue Skip": the name, then each parameter's value.
inline std::string NameAndValues(const platform::AnalyticsRecord& record) {
    std::string text = record.event.name;
    for (const auto& [key, value] : record.event.params.items()) text += " " + ValueText(value);
    return text;
}

// "LeaderboardsShowTrying Succes=true": the name, then each parameter as key=value.
inline std::string NameAndParams(const platform::AnalyticsRecord& record) {
    std::string text = record.event.name;
    for (const auto& [key, value] : record.event.params.items()) text += " " + key + "=" + ValueText(value);
    return text;
}

} // namespace testing_support
