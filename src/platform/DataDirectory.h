#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the game keeps its files (the save, logs, caches).
struct DataDirectoryResult {
    std::optional<std::filesystem::path> path;   // set on success; the directory exists
    std::string error;                           // set on failure
};

// `override` (from --data-dir) wins and is created when missing. Otherwise the standard XDG
// data home ($XDG_DATA_HOME, or ~/.local/share when unset or empty) plus the game's folder,
// as SDL_GetPrefPath gives it.
DataDirectoryResult ResolveDataDirectory(const std::optional<std::filesystem::path>& override);

} // namespace platform
