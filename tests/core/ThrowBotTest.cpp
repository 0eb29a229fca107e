// The throwing bot in process: it plays the hoop scene through the pointer input, as a finger.

#include <gtest/gtest.h>

#include <vector>

#include "core/DevScenes.h"
#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/ThrowBot.h"
#include "engine/core/GlobalRandom.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/time/Clock.h"

namespace {

struct BotRun {
    MatchStats stats;
    std::vector<engine::PointerSample> samples;
};

BotRun Play(float skill, int frames) {
    engine::GlobalRandom::Seed(7, true);
    GameServices services = GameServices::LogOnly();
    engine::EngineDefinition definition;
    definition.assetsRoot = HS_ASSETS_DIR;
    definition.deterministic = true;
    definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(definition));
    RegisterGame(engine, services);
    RegisterDevScenes(engine, services);
    engine.Scenes().LoadScene("hoop");
    engine::InputSystem input;
    ThrowBot bot(skill);
    BotRun run;
    for (int i = 0; i < frames; ++i) {
        if (Game* game = Game::Instance()) {
            std::vector<engine::PointerSample> samples;
            bot.Frame(*game, input.Screen(), samples);
            for (const engine::PointerSample& sample : samples) {
                input.Push(engine::InputEvent::Pointer(sample.action, sample.position));
                run.samples.push_back(sample);
            }
        }
        input.Dispatch(engine);
        engine.RunFrame();
        input.EndUiFrame(false);
    }
    if (Game* game = Game::Instance()) run.stats = game->Stats();
    return run;
}

TEST(ThrowBot, AtFullSkillItsPlannedThrowsScoreThroughThePointerInput) {
    const BotRun run = Play(1.0f, 600);
    ASSERT_GE(run.stats.throws, 3);
    EXPECT_GE(run.stats.goals, run.stats.throws - 1) << "every planned throw scores; the last may still fly";
    ASSERT_FALSE(run.samples.empty());
    EXPECT_EQ(run.samples.front().action, engine::PointerAction::Down);
}

TEST(ThrowBot, WithTheSameSeedItDragsTheSameWayAndAtSkillZeroItMissesMore) {
    const BotRun first = Play(0.0f, 900);
    const BotRun second = Play(0.0f, 900);
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_GT(first.stats.misses, Play(1.0f, 900).stats.misses);
}

}  // namespace
