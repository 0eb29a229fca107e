#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// What the command line asks of a run of the game.
struct AppOptions {
    bool headless = false;                              // no window; fixed clock
    std::optional<std::int64_t> frames;                 // stop after this many frames
    std::optional<std::filesystem::path> dataDir;       // else the standard data directory
    std::optional<std::filesystem::path> assetsDir;     // else found beside the program
    std::optional<std::uint64_t> seed;                  // the engine's global generator
    std::optional<std::string> screenshot;              // PNG of the last frame (needs --frames)
    double fps = 60.0;                                  // frames per second of game time
    std::optional<std::string> remoteSettings;          // remote values: a JSON file or an http:// URL
    std::optional<std::int64_t> now;                    // local time at start (ticks), then running
    std::optional<std::string> scene;                   // open this registered scene instead of booting
    std::optional<std::filesystem::path> replay;        // pointer samples to feed, by frame
    std::optional<std::filesystem::path> record;        // where to write the run's pointer samples
    std::optional<std::int32_t> startLevel;             // the profile's current level before the game starts
    std::optional<bool> antialiasing;                   // force the view camera's anti-aliasing on or off
    std::optional<bool> sound;                          // force the Sound switch for this run, unsaved
    std::optional<bool> music;                          // force the Music switch for this run, unsaved
    bool autoplay = false;                              // a bot throws through the pointer input
    float botSkill = 0.8f;                              // the bot's aim, 0 (wild) to 1 (exact)
    std::optional<std::pair<int, int>> aimWindows;      // report the scoring drags of levels FIRST-LAST
};

// Parses argv into `options`. Returns an exit code when the process should stop now:
// 0 after --help or --version, 2 for bad usage (one line on stderr).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);
