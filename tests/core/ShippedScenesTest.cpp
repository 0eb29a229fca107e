// Every scene the program can open, opened as the headless program opens it: a content fault in
// any of them (a part missing, a field refused) is an error line, and fails here.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/DevScenes.h"
#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "engine/core/GlobalRandom.h"
#include "engine/loop/Engine.h"
#include "engine/time/Clock.h"
#include "support/LogCapture.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"

namespace {

struct SceneRun {
    SceneRun() {
        Game::currentLevel = 1;
        Game::isPlaying = false;
        engine::GlobalRandom::Seed(1, true);
        testing_support::WriteReturningPlayer(data.Path(), 3);
        engine::EngineDefinition definition;
        definition.assetsRoot = HS_ASSETS_DIR;
        definition.deterministic = true;
        definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
        engine = std::make_unique<engine::Engine>(std::move(definition));
        GameSceneOptions options;
        options.dataDir = data.Path();
        RegisterGame(*engine, services, options);
        RegisterDevScenes(*engine, services);
    }
    ~SceneRun() { engine->SendApplicationQuit(); }

    testing_support::TempDir data;
    GameServices services = GameServices::LogOnly();   // outlives the engine's scenes
    std::unique_ptr<engine::Engine> engine;
};

std::vector<std::string> ShippedSceneNames() {
    SceneRun scratch;
    return scratch.engine->Scenes().Registry().Names();
}

class ShippedScene : public testing::TestWithParam<std::string> {};

TEST_P(ShippedScene, OpensAndRunsWithoutAContentError) {
    testing_support::LogCapture log;
    {
        SceneRun run;
        run.engine->Scenes().LoadScene(GetParam());
        for (int i = 0; i < 30; ++i) run.engine->RunFrame();
    }
    const std::vector<std::string> errors = log.LinesAtLeast(spdlog::level::err);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(All, ShippedScene, testing::ValuesIn(ShippedSceneNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
