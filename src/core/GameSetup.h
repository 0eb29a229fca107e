#pragma once

struct GameServices;

namespace engine {
class Engine;
}

// Build indices of the game's own scenes.
inline constexpr int kBootSceneBuildIndex = 0;
inline constexpr int kGameSceneBuildIndex = 1;

// Registers the game's component types (for templates) and its scenes with `engine`: "Boot"
// (0, the Initialize object of "Scenes/Boot") and "Game" (1, "Scenes/Game"). `services` must
// outlive the engine's scenes.
void RegisterGame(engine::Engine& engine, GameServices& services);
