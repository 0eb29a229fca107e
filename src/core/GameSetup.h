#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

struct GameServices;

namespace engine {
class ComponentRegistry;
class Engine;
}

// Build indices of the game's own scenes, and the templates they are made of.
inline constexpr int kBootSceneBuildIndex = 0;
inline constexpr int kGameSceneBuildIndex = 1;
inline constexpr std::string_view kBootSceneTemplate = "Scenes/Boot";
inline constexpr std::string_view kGameSceneTemplate = "Scenes/Game";

// What the game scene keeps outside the assets.
struct GameSceneOptions {
    // Where the match controller keeps the profile; none: it plays on a new, unsaved one.
    std::optional<std::filesystem::path> dataDir;
};

// The game's component types, by the names its templates give them (part of RegisterGame; alone
// for an engine over assets of its own).
void RegisterGameComponents(engine::ComponentRegistry& components);

// Registers the game's component types (for templates), the ball templates of the catalogue and
// its scenes with `engine`: "Boot" (0, the Initialize object of "Scenes/Boot") and "Game" (1,
// "Scenes/Game", with its match controller). `services` must outlive the engine's scenes.
void RegisterGame(engine::Engine& engine, GameServices& services, GameSceneOptions options = {});

// The pieces of a match scene made from a template holding a Game: connects its controller, the
// UI and the balls in play. Returns false (logged) when the tree has no Game.
class ILevelFactory;
namespace engine {
class SceneObject;
}
bool ConnectMatchScene(engine::SceneObject& root, GameServices& services, const GameSceneOptions& options,
                       ILevelFactory* levelFactory);
