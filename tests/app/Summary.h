#pragma once

#include <nlohmann/json.hpp>

#include "profile/Records.h"
#include "profile/Serialization.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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

// The current level in a save file; 0 when there is none.
inline std::int32_t SavedCurrentLevel(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes.empty() ? 0 : profile::DeSerialize<profile::Profile>(bytes).currentLevel;
}

} // namespace app_testing
