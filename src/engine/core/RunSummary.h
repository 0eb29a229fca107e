#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

// The figures a headless run reports in its last stdout line, `summary {JSON}`.
// Keys keep their name and meaning once added. Keys ending in "Us", and "peakRssMb", may
// differ between runs; every other key must depend only on the command line (and on what the
// servers it names answer).
class RunSummary {
public:
    void Set(const std::string& key, nlohmann::ordered_json value);
    // Adds `amount` to an integer counter, creating it at 0.
    void Add(const std::string& key, std::int64_t amount = 1);
    const nlohmann::ordered_json& Values() const { return _values; }
    // "summary {...}" on one line.
    std::string Line() const;

private:
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

} // namespace engine
