#include "core/GameContent.h"

#include "collection/BallsCollectionConfig.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/LevelsProgression.h"
#include "levels/VisualConfig.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string_view>

namespace {

// Every street's hoop station, which the segments of every city hold.
constexpr std::string_view kRingPointTemplate = "Rings/RingPoint";

std::string Where(std::string_view path) { return "(" + std::string(path) + ")"; }

std::string MissingProgression(engine::Engine& engine) {
    const LevelFactoryAssets assets;
    engine::ResourceStore& resources = engine.Resources();
    const auto progression = resources.Load<LevelsProgression>(assets.progression);
    if (!progression) return "the level progression " + Where(assets.progression) + " does not load";
    const auto visual = resources.Load<VisualConfig>(assets.visualConfig);
    if (!visual || visual->availableColors.empty() || visual->silhouette.empty())
        return "the streets' colours and skylines " + Where(assets.visualConfig) + " do not load";
    const std::vector<std::string> problems = progression->Validate(resources, engine.Templates());
    if (!problems.empty()) return "the level progression " + Where(assets.progression) + " builds no level: " + problems.front();
    return {};
}

} // namespace

std::string MissingGameContent(engine::Engine& engine) {
    engine::TemplateLibrary& templates = engine.Templates();
    if (!templates.Get(kBootSceneTemplate)) return "the boot scene " + Where(kBootSceneTemplate) + " does not load";
    if (!templates.Get(kGameSceneTemplate)) return "the game scene " + Where(kGameSceneTemplate) + " does not load";
    if (!templates.Get(kRingPointTemplate))
        return "the ring point " + Where(kRingPointTemplate) + " does not load, so no street can be built";
    if (!engine.Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath))
        return "the ball catalogue " + Where(BallsCollectionConfig::kResourcePath) + " does not load, so there is no ball to throw";
    return MissingProgression(engine);
}

GameContentCheck CheckGameContent(const std::filesystem::path& assets) {
    constexpr std::size_t kHeldLines = 256;
    const auto game = spdlog::default_logger();
    auto held = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kHeldLines);
    held->set_level(spdlog::level::warn);
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("content check", held));
    GameContentCheck check;
    {
        GameServices services = GameServices::LogOnly();
        engine::EngineDefinition definition;
        definition.assetsRoot = assets;
        engine::Engine scratch(std::move(definition));
        RegisterGame(scratch, services);
        check.missing = MissingGameContent(scratch);
    }
    spdlog::set_default_logger(game);
    for (const spdlog::details::log_msg_buffer& line : held->last_raw())
        check.problems.emplace_back(line.level, std::string(line.payload.data(), line.payload.size()));
    return check;
}
