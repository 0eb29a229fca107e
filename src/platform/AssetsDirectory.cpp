#include "platform/AssetsDirectory.h"

#include <system_error>

namespace platform {
namespace {

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

} // namespace

AssetsDirectoryResult ResolveAssetsDirectory(const AssetsLookup& lookup) {
    if (lookup.option) {
        if (lookup.option->empty()) return {std::nullopt, {}, "--assets is empty"};
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::absolute(*lookup.option, ec).lexically_normal();
        if (ec || !IsDirectory(dir)) return {std::nullopt, {}, "--assets " + lookup.option->string() + " is not a directory"};
        return {dir, "--assets", {}};
    }
    // A program that cannot tell where it is has nothing to look beside (and a relative path
    // would be the working directory).
    if (!lookup.program.is_absolute())
        return {std::nullopt, {}, "cannot tell where this program is (" + lookup.program.string() + "); pass --assets DIR"};
    const std::filesystem::path programDir = lookup.program.parent_path();
    const std::filesystem::path installed = (programDir.parent_path() / "share" / "hoopstreet").lexically_normal();
    if (IsDirectory(installed)) return {installed, "installed beside the program", {}};
    if (SameDirectory(programDir, lookup.buildPrograms) && IsDirectory(lookup.sourceAssets))
        return {lookup.sourceAssets.lexically_normal(), "the source tree's, for a program in its build tree", {}};
    return {std::nullopt, {},
            "cannot find the game's assets: there is no " + installed.string() + " and " + lookup.program.string() +
                " is not a program of its build tree; pass --assets DIR"};
}

AssetsLookup RunningProgramAssetsLookup(std::optional<std::filesystem::path> option) {
    AssetsLookup lookup;
    lookup.option = std::move(option);
    std::error_code ec;
    lookup.program = std::filesystem::read_symlink("/proc/self/exe", ec);
    lookup.buildPrograms = HS_BUILD_PROGRAMS_DIR;
    lookup.sourceAssets = HS_SOURCE_ASSETS_DIR;
    return lookup;
}

} // namespace platform
