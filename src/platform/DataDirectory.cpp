/*
 * Picks the data directory and makes sure it exists. An explicit override wins; otherwise SDL
 * names the per-user directory. Both go through Ensure, and the result holds either the path or a
 * message for the user.
 */
#include "platform/DataDirectory.h"

#include <SDL_filesystem.h>
#include <SDL_error.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kOrganisation = "HoopStreet";
constexpr const char* kApplication = "HoopStreet";

DataDirectoryResult Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    // The return value is not used, since it is also false for a directory that already exists; ec
    // tells a real failure.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        return {std::nullopt, "cannot create the data directory " + dir.string() + ": " +
                                  (ec ? ec.message() : std::string("not a directory"))};
    }
    return {dir, {}};
}

} // namespace

DataDirectoryResult ResolveDataDirectory(const std::optional<std::filesystem::path>& override) {
    if (override) {
        // An empty override is an error and does not fall back to the default directory.
        if (override->empty()) return {std::nullopt, "--data-dir is empty"};
        return Ensure(*override);
    }
    // The XDG rule says an empty XDG_DATA_HOME means "unset"; SDL would take it as the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '\0') unsetenv("XDG_DATA_HOME");

    char* pref = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!pref) {
        return {std::nullopt, std::string("cannot find a data directory (") + SDL_GetError() +
                                  "); set HOME or XDG_DATA_HOME, or pass --data-dir"};
    }
    std::filesystem::path dir(pref);
    // The path has its own copy of the text by now, so SDL's buffer can go.
    SDL_free(pref);
    if (!dir.has_filename()) dir = dir.parent_path();   // SDL ends it with a separator
    return Ensure(dir);
}

} // namespace platform
