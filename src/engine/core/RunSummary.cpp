/*
 * Collects named figures in a JSON object and prints them as one line.
 */
#include "engine/core/RunSummary.h"

namespace engine {

void RunSummary::Set(const std::string& key, nlohmann::ordered_json value) { _values[key] = std::move(value); }

void RunSummary::Add(const std::string& key, std::int64_t amount) {
    auto& counter = _values[key];
    // A new key is null here, so it counts from 0.
    counter = (counter.is_number_integer() ? counter.get<std::int64_t>() : 0) + amount;
}

std::string RunSummary::Line() const { return "summary " + _values.dump(); }

} // namespace engine
