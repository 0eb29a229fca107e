#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace app_testing {

// The JSON of the run's last stdout line, which must be the summary; null when it is not.
inline nlohmann::json SummaryOf(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    const std::string prefix = "summary ";
    if (last.rfind(prefix, 0) != 0) return nullptr;
    return nlohmann::json::parse(last.substr(prefix.size()));
}

} // namespace app_testing
