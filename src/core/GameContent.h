#pragma once

#include <string>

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
