#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// What a program knows when it looks for the game's assets.
struct AssetsLookup {
    std::optional<std::filesystem::path> option;   // --assets DIR
    std::filesystem::path program;                 // the running program's own file
    std::filesystem::path buildPrograms;           // where the build tree puts its programs
    std::filesystem::path sourceAssets;            // the assets of the source tree it was built from
};

struct AssetsDirectoryResult {
    std::optional<std::filesystem::path> path;   // set on success: an existing directory, absolute
    std::string source;                          // how it was found, for the log
    std::string error;                           // set on failure
};

// The one rule every program follows: --assets when given; else "../share/hoopstreet" from the
// program's own folder, so an installed tree runs wherever it is copied or moved; else, for a
// program still in its build tree, the source tree's assets. Never the working directory: a
// program started beside some other "assets" folder must not quietly play its files.
AssetsDirectoryResult ResolveAssetsDirectory(const AssetsLookup& lookup);

// The running program's lookup: its own file (/proc/self/exe) and the build tree it came from.
AssetsLookup RunningProgramAssetsLookup(std::optional<std::filesystem::path> option);

} // namespace platform
