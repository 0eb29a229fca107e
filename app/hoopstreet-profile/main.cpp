// hoopstreet-profile: reads a Hoop Street save file ("SaveDataV3.bin") for a person, writes a
// new one, and stresses the game's save code for crash trials.
#include "ProfileCommands.h"
#include "SaveCommands.h"
#include "platform/AssetsDirectory.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    // Standard output carries the commands' results; the log goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("hoopstreet-profile"));
    CLI::App app{"Reads, checks and writes Hoop Street save files (SaveDataV3.bin).", "hoopstreet-profile"};
    app.require_subcommand(1);

    std::string file;
    std::optional<std::filesystem::path> assets;
    bool force = false;
    std::int64_t count = 0;
    auto* show = app.add_subcommand("show", "Print the profile, one field per line, indented by nesting");
    show->add_option("FILE", file, "The save file")->required();
    auto* check = app.add_subcommand("check", "Exit 0 when FILE reads as a profile, else print why and exit 1");
    check->add_option("FILE", file, "The save file")->required();
    auto* create = app.add_subcommand("new", "Write a brand-new default profile to FILE, as the game makes it");
    create->add_option("FILE", file, "The save file to write")->required();
    create->add_option("--assets", assets, "The game's assets folder, for the ball catalogue's starter ball")
        ->check(CLI::ExistingDirectory);
    create->add_flag("--force", force, "Replace FILE when it exists");
    auto* churn = app.add_subcommand("churn", "Save changing profiles (levels 2, 3, ..., N+1) into DIR as fast as possible, "
                                              "printing each level once its save returned");
    churn->add_option("DIR", file, "The directory of the save file (created when missing)")->required();
    churn->add_option("--count", count, "How many saves (N)")->required()->check(CLI::Range(std::int64_t{1}, std::int64_t{2'000'000'000}));
    churn->add_option("--assets", assets, "The game's assets folder, for the ball catalogue's starter ball")
        ->check(CLI::ExistingDirectory);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::fprintf(stderr, "hoopstreet-profile: %s (see --help)\n", e.what());
        return 2;
    }

    if (show->parsed()) return ShowProfile(file, std::cout, std::cerr);
    if (check->parsed()) return CheckProfile(file, std::cout, std::cerr);
    // The writing commands take the starter ball from the catalogue, found as the game finds it.
    const auto assetsDir = platform::ResolveAssetsDirectory(platform::RunningProgramAssetsLookup(assets));
    if (!assetsDir.path) {
        std::fprintf(stderr, "hoopstreet-profile: %s\n", assetsDir.error.c_str());
        return 1;
    }
    if (create->parsed()) return NewProfile(file, *assetsDir.path, force, std::cout, std::cerr);
    return ChurnProfiles(file, count, *assetsDir.path, std::cerr);
}
