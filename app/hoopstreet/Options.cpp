#include "Options.h"

#include "platform/WallClock.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

// CLI11's own range checks print the whole double range; say what is wanted instead.
const CLI::Validator kAtLeastOne(
    [](std::string& text) {
        std::size_t used = 0;
        long long value = 0;
        try {
            // Text with no leading number, or a number past long long, throws and leaves value at
            // 0, which the test below refuses. For "12x" used is 2 of 3 characters, so trailing
            // text is refused too.
            value = std::stoll(text, &used);
        } catch (const std::exception&) {
        }
        return used == text.size() && value >= 1 ? std::string() : "'" + text + "' is not a whole number of at least 1";
    },
    "N>=1");

// Unsigned options would otherwise take "-3" as 2^64 - 3.
const CLI::Validator kUnsigned(
    [](std::string& text) {
        std::uint64_t value = 0;
        // from_chars takes no minus sign for an unsigned type, so "-3" fails at its first
        // character; a number past 2^64-1 gives a range error.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
        return whole ? std::string() : "'" + text + "' is not a whole number from 0 to 2^64-1";
    },
    "N>=0");

// --level: a level the profile can hold.
const CLI::Validator kLevel(
    [](std::string& text) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
        // Parsed as 64 bits, so 3000000000 is read whole and fails on the range; whatever passes
        // fits the 32-bit startLevel.
        return whole && value >= 1 && value <= 100'000 ? std::string()
                                                        : "'" + text + "' is not a level from 1 to 100000";
    },
    "1..100000");

// --now: a local date and time to start the wall clock at.
const CLI::Validator kLocalDateTime(
    [](std::string& text) {
        return platform::ParseLocalDateTime(text) ? std::string()
                                                  : "'" + text + "' is not a local time YYYY-MM-DDTHH:MM:SS";
    },
    "YYYY-MM-DDTHH:MM:SS");

// --aim-windows FIRST-LAST: two levels, the first not after the last.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    int first = 0, last = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto a = std::from_chars(begin, begin + dash, first);
    const auto b = std::from_chars(begin + dash + 1, end, last);
    if (a.ec != std::errc() || a.ptr != begin + dash || b.ec != std::errc() || b.ptr != end) return std::nullopt;
    if (first < 1 || last > 100'000 || first > last) return std::nullopt;
    return std::pair{first, last};
}

const CLI::Validator kLevelRange(
    [](std::string& text) {
        return ParseLevelRange(text) ? std::string() : "'" + text + "' is not a range of levels FIRST-LAST (1..100000)";
    },
    "FIRST-LAST");

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Hoop Street: a casual 3D basketball game on a city street.", "hoopstreet"};
    app.set_version_flag("--version", "hoopstreet " HS_VERSION);

    auto* headless = app.add_flag("--headless", options.headless, "Run with no window and a fixed clock");
    auto* frames = app.add_option("--frames", options.frames, "Stop after N frames")
                       ->check(kAtLeastOne);
    app.add_option("--data-dir", options.dataDir, "Directory for the save file and logs");
    app.add_option("--assets", options.assetsDir, "The game's assets (default: ../share/hoopstreet from the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "Seed of the global random generator")->check(kUnsigned);
    app.add_option("--screenshot", options.screenshot, "Write a PNG of frame N (with --frames N) and quit")
        ->needs(frames)
        ->excludes(headless);
    app.add_option("--fps", options.fps, "Frames per second of the fixed clock (headless) or the frame cap")
        ->check(CLI::Range(1.0, 1000.0));
    app.add_option("--remote-settings", options.remoteSettings,
                   "Remote settings from a JSON file (read before the game starts, for this run only) or an http:// or "
                   "https:// URL (fetched in the background; its answer is kept for later runs)");
    std::optional<std::string> now;
    app.add_option("--now", now, "Start the wall clock at this local time, e.g. 2027-01-05T10:00:00")->check(kLocalDateTime);
    app.add_option("--scene", options.scene, "Open a registered scene directly: shapes, widgets, panel:ClassName, ...");
    app.add_option("--replay", options.replay, "Feed pointer samples from FILE, one per line: FRAME down|move|up X Y")
        ->check(CLI::ExistingFile);
    app.add_option("--level", options.startLevel, "Start the run at level N (sets the profile's current level)")
        ->check(kLevel);
    app.add_option("--record", options.record, "Write the run's pointer samples to FILE, in the --replay form");
    auto* autoplay = app.add_flag("--autoplay", options.autoplay, "A bot plays through the pointer input, like a player");
    app.add_option("--bot-skill", options.botSkill, "The bot's aim, 0 (wild) to 1 (exact); default 0.8")
        ->check(CLI::Range(0.0, 1.0))
        ->needs(autoplay);
    std::optional<std::string> aimWindows;
    app.add_option("--aim-windows", aimWindows,
                   "Report, for each hoop of levels FIRST-LAST, the whole-pixel drags that score (with --headless)")
        ->check(kLevelRange)
        ->needs(headless);
    app.add_option("--antialiasing", options.antialiasing,
                   "Anti-aliasing on or off, whatever the scene's camera asks (for comparing screenshots)");
    app.add_option("--sound", options.sound, "Sound effects on or off for this run, whatever the settings say (not saved)");
    app.add_option("--music", options.music, "Music on or off for this run, whatever the settings say (not saved)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::fprintf(stderr, "hoopstreet: %s (see --help)\n", e.what());
        return 2;
    }
    if (now) options.now = platform::ParseLocalDateTime(*now);
    if (aimWindows) options.aimWindows = ParseLevelRange(*aimWindows);
    return std::nullopt;
}
