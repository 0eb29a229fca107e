#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Small JSON documents the platform keeps in the data directory.
namespace platform {

// The document in `file`; none, with `problem` set, when it is missing ("missing"), larger
// than `maxBytes`, or not JSON. Never throws.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& problem);

// Writes `document` beside `file`, makes it durable and renames it over `file`, so a crash
// leaves the old document or the new one, never half of one. False, with `problem` set, on
// failure (the old file stays).
bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& document, std::string& problem);

} // namespace platform
