// The throwing bot in process: it plays the hoop scene through the pointer input, as a finger.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/Game.h"
#include "core/ThrowBot.h"
#include "gameplay/MoveType.h"
#include "gameplay/RingMutatorPresets.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/RingPointMutatorParams.h"
#include "support/HeadlessGame.h"

namespace {

struct BotRun {
    MatchStats stats;
    std::vector<engine::PointerSample> samples;
};

// The hoop dev scene as the headless program runs it (fixed 60 Hz clock), its random seeded.
std::unique_ptr<testing_support::HeadlessGame> OpenHoopScene() {
    auto hoop = std::make_unique<testing_support::HeadlessGame>(testing_support::HeadlessDefinition{.seed = 7});
    hoop->Open("hoop");
    return hoop;
}

// `prepare` changes the match once it is there, before the bot's first look at it.
BotRun Play(float skill, int frames, const std::function<void(Game&)>& prepare = {}) {
    const auto hoop = OpenHoopScene();
    ThrowBot bot(skill);
    BotRun run;
    bool prepared = !prepare;
    for (int i = 0; i < frames; ++i) {
        if (Game* game = hoop->Match()) {
            if (!prepared && game->CurrentRingPoint()) {
                prepare(*game);
                prepared = true;
            }
            std::vector<engine::PointerSample> samples;
            bot.Frame(*game, hoop->Input().Screen(), samples);
            for (const engine::PointerSample& sample : samples) {
                hoop->Pointer(sample.action, sample.position);
                run.samples.push_back(sample);
            }
        }
        hoop->Frame();
    }
    if (Game* game = hoop->Match()) run.stats = game->Stats();
    return run;
}

TEST(ThrowBot, AtFullSkillItsPlannedThrowsScoreThroughThePointerInput) {
    const BotRun run = Play(1.0f, 600);
    ASSERT_GE(run.stats.throws, 3);
    EXPECT_GE(run.stats.goals, run.stats.throws - 1) << "every planned throw scores; the last may still fly";
    EXPECT_EQ(run.stats.mutatedThrows, 0) << "the hoop stands still and never fades";
    ASSERT_FALSE(run.samples.empty());
    EXPECT_EQ(run.samples.front().action, engine::PointerAction::Down);
    for (const engine::PointerSample& sample : run.samples)
        EXPECT_EQ(sample.position, glm::round(sample.position)) << "a mouse gives whole pixels";
}

TEST(ThrowBot, WithTheSameSeedItDragsTheSameWayAndAtSkillZeroItMissesMore) {
    const BotRun first = Play(0.0f, 900);
    const BotRun second = Play(0.0f, 900);
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_GT(first.stats.misses, Play(1.0f, 900).stats.misses);
}

TEST(ThrowBot, AnAbandonedDragLiftsTheFingerOverTheBallAndThrowsNothing) {
    const auto hoop = OpenHoopScene();
    ThrowBot bot(1.0f);
    std::vector<engine::PointerSample> drag;
    const auto step = [&](std::vector<engine::PointerSample> samples) {
        for (const engine::PointerSample& sample : samples) hoop->Pointer(sample.action, sample.position);
        hoop->Frame();
    };
    // Until the finger is down and has moved once.
    for (int i = 0; i < 300 && drag.size() < 2; ++i) {
        std::vector<engine::PointerSample> samples;
        if (Game* game = hoop->Match()) bot.Frame(*game, hoop->Input().Screen(), samples);
        drag.insert(drag.end(), samples.begin(), samples.end());
        step(samples);
    }
    ASSERT_EQ(drag.size(), 2u);
    ASSERT_EQ(drag[0].action, engine::PointerAction::Down);
    std::vector<engine::PointerSample> lifted;
    EXPECT_TRUE(bot.Abandon(lifted));
    ASSERT_EQ(lifted.size(), 2u);
    EXPECT_EQ(lifted[0].action, engine::PointerAction::Move);
    EXPECT_EQ(lifted[1].action, engine::PointerAction::Up);
    EXPECT_LE(glm::distance(lifted[1].position, drag[0].position), 1.0f) << "lifted over the ball, a pixel off the press";
    step(lifted);
    for (int i = 0; i < 3; ++i) step({});
    EXPECT_EQ(Game::Instance()->Stats().throws, 0);
    std::vector<engine::PointerSample> none;
    EXPECT_FALSE(bot.Abandon(none)) << "no finger is down any more";
    EXPECT_TRUE(none.empty());
}

// Boards that go up and back (or over and back) smoothly, and swing about their rest pose.
std::shared_ptr<const RingMutatorSettings> MovingHoops() {
    auto settings = std::make_shared<RingMutatorSettings>();
    settings->move.boardMovingCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    settings->move.boardSwingRadius = 1.6f;
    return settings;
}

// Gives the hoop scene's station a motion (or hiding) before the bot plays.
void Mutate(Game& game, MoveType move, bool hiding) {
    RingPoint* ring = game.CurrentRingPoint();
    RingPointMutator* mutator = ring ? ring->GetRingPointMutator() : nullptr;
    if (!mutator) return;
    mutator->SetSettings(MovingHoops());
    mutator->movingDistance = 0.9f;
    mutator->movingSpeed = 3.0f;   // brisk: a throw planned for the wrong moment misses
    RingPointMutatorParams params;
    params.moveType = move;
    params.isHiding = hiding;
    mutator->SetParams(params, *ring);
}

struct Mutation {
    const char* name;
    MoveType move;
    bool hiding;
};

class ThrowBotAtMutatedHoops : public testing::TestWithParam<Mutation> {};

// Planned for the frame it leaves on, a throw meets a moving hoop where the hoop will be: at full
// skill every planned throw scores, and each counts as a throw at a mutated hoop.
TEST_P(ThrowBotAtMutatedHoops, ItsThrowsLeaveOnThePlannedFrameAndScoreAsPlanned) {
    const Mutation& mutation = GetParam();
    const BotRun run = Play(1.0f, 900, [&](Game& game) { Mutate(game, mutation.move, mutation.hiding); });
    ASSERT_GE(run.stats.throws, 3);
    EXPECT_GE(run.stats.goals, run.stats.throws - 1) << "the last may still fly";
    EXPECT_EQ(run.stats.mutatedThrows, run.stats.throws);
    EXPECT_EQ(run.stats.predictionMatches, run.stats.predicted);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrowBotAtMutatedHoops,
                         testing::Values(Mutation{"Vertical", MoveType::Vertical, false},
                                         Mutation{"Horizontal", MoveType::Horizontal, false},
                                         Mutation{"Swing", MoveType::Swing, false},
                                         Mutation{"Hiding", MoveType::None, true}),
                         [](const testing::TestParamInfo<Mutation>& info) { return std::string(info.param.name); });

}  // namespace
