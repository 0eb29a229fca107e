#pragma once

#include <spdlog/common.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

// Whether the game can run on the content of `engine`'s assets: the boot and game scenes, the
// ring point every street is built of, the ball catalogue and the level progression must load
// (call after RegisterGame). Each is loaded as the game loads it, so a problem is logged there
// with its file and key. Empty when all load; otherwise one sentence naming the first that does
// not. Other content is refused entry by entry where it is read (one panel, one ball, one
// segment), and the game runs without it.
std::string MissingGameContent(engine::Engine& engine);

// The same check on an engine of its own over `assets`, before the game's engine exists, so the
// game's loads (and the random draws its components make when built) happen as they would
// without it. Its log lines are held back: the game logs the problems it meets itself.
struct GameContentCheck {
    std::string missing;                                            // empty: the game can run
    std::vector<std::pair<spdlog::level::level_enum, std::string>> problems;   // warnings and errors
};
GameContentCheck CheckGameContent(const std::filesystem::path& assets);
