// A throw the cinematic slows down, on the street's ring point with real physics on a 60 Hz
// frame clock: the prediction run with the cinematic steps as the slowed throw will, so it ends
// where and as the real throw ends; run at the normal step it parts ways with it.

#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/AimedRingPoint.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/RingPoint.h"

namespace {

using namespace ball_test;

constexpr float kPower = 5.5f;

// How a real throw ended, and the ball after each of its physics steps.
struct RealThrow {
    std::optional<GoalType> goal;
    bool miss = false;
    bool slowed = false;
    std::vector<glm::vec3> path;
};

struct SlowedThrowFixture : BallFixture {
    AimedRingPoint aimed;
    RingPoint* ringPoint = nullptr;
    CinematicEffect* effect = nullptr;

    SlowedThrowFixture() {
        test.frameSeconds = 1.0 / 60.0;   // the game's frames: at most one physics step each
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        test.WriteAsset("Rings/RingPoint.json", ReadAsset("Rings/RingPoint.json"));
        test.WriteAsset("Rings/RingDestroyVFX.json", ReadAsset("Rings/RingDestroyVFX.json"));
        test.WriteAsset("Cinematic/CinematicEffect.json", ReadAsset("Cinematic/CinematicEffect.json"));
        scene.CreateObject("Pool").AddComponent<GameObjectPool>();
        SceneObject* station = scene.Instantiate(test.engine->Templates().Get("Rings/RingPoint"));
        SceneObject* cinematic = scene.Instantiate(test.engine->Templates().Get("Cinematic/CinematicEffect"));
        if (!station || !cinematic) return;
        ringPoint = station->GetComponent<RingPoint>();
        effect = cinematic->GetComponent<CinematicEffect>();
        effect->SetMatch(&aimed.aimThenShoot);
        aimed.SetUp(*this, *ringPoint);
        // The match's choice of a cinematic for this shot.
        effect->SetActive(true);
        ringPoint->SetCinematicEffect(effect);
        test.Frames(1);
    }

    PredictedThrow Predict(glm::vec2 direction, float distance, const CinematicEffect* slowMotion) {
        return aimed.aim->Predict(*ringPoint, glm::vec3(direction, 0.0f), distance, kPower, MatchState::Aim, slowMotion);
    }

    // Throws the ball in play as the match does and plays the throw out, the cinematic slowing it.
    RealThrow Throw(glm::vec2 direction, float distance) {
        RealThrow real;
        const engine::Time& time = test.engine->GetTime();
        const bool isLeft = aimed.Launch(direction, distance, kPower);
        effect->Play(&aimed.ball->Object(), isLeft, true);
        const engine::RigidBody& body = *aimed.ball->Rigidbody();
        const std::int64_t launchedAt = time.PhysicsStepCount();
        const AimedRingPoint::Outcome outcome = aimed.PlayOut(20 * 60, [&] {
            const auto steps = static_cast<std::size_t>(time.PhysicsStepCount() - launchedAt);
            if (steps > real.path.size()) real.path.resize(steps, body.Position());
            real.slowed = real.slowed || effect->IsSlowMotion();
        });
        real.goal = outcome.goal;
        real.miss = outcome.miss;
        return real;
    }
};

struct SlowedCase {
    const char* name;
    glm::vec2 direction;
    float distance;
    std::optional<GoalType> outcome;          // slowed, for real; none: a miss
    std::optional<GoalType> atTheNormalStep;  // what the unslowed prediction says
};

class SlowedThrows : public testing::TestWithParam<SlowedCase> {};

TEST_P(SlowedThrows, EndWhereAndAsThePredictionWithTheCinematicSays) {
    SlowedThrowFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    ASSERT_NE(f.effect, nullptr);
    const SlowedCase& c = GetParam();
    const glm::vec2 direction = glm::normalize(c.direction);
    const PredictedThrow normal = f.Predict(direction, c.distance, nullptr);
    const PredictedThrow slowed = f.Predict(direction, c.distance, f.effect);
    EXPECT_FALSE(normal.slowed);
    EXPECT_TRUE(slowed.slowed) << "the throw passes the slow-motion trigger";
    EXPECT_EQ(normal.goal, c.atTheNormalStep);
    f.aimed.aim->PreComputeShoot(*f.ringPoint, glm::vec3(direction, 0.0f), c.distance, kPower, MatchState::Aim, f.effect);
    EXPECT_EQ(RingPoint::PreComputedGoal, c.outcome);

    const RealThrow real = f.Throw(direction, c.distance);
    EXPECT_TRUE(real.slowed);
    EXPECT_EQ(real.goal, c.outcome);
    EXPECT_EQ(real.miss, !c.outcome.has_value());
    EXPECT_EQ(slowed.miss, real.miss);
    ASSERT_GE(real.path.size(), static_cast<std::size_t>(slowed.steps));
    ASSERT_GT(slowed.steps, 0);
    EXPECT_EQ(slowed.end, real.path[static_cast<std::size_t>(slowed.steps) - 1]) << "the prediction walks the real path";
    ASSERT_GE(real.path.size(), static_cast<std::size_t>(normal.steps));
    EXPECT_GT(glm::distance(normal.end, real.path[static_cast<std::size_t>(normal.steps) - 1]), 0.01f)
        << "at the normal step the prediction parts ways with the slowed throw";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlowedThrows,
    testing::Values(SlowedCase{"Swish", {0.0f, 1.0f}, 0.63f, GoalType::Perfect, GoalType::Perfect},
                    SlowedCase{"OffTheBoard", {0.0f, 1.0f}, 0.68f, GoalType::Bouncing, GoalType::Bouncing},
                    SlowedCase{"ASwishAtTheNormalStepRimsOutSlowed", {0.0f, 1.0f}, 0.65f, std::nullopt, GoalType::Perfect},
                    SlowedCase{"OffTheBoardAtTheNormalStepRimsOutSlowed", {0.01f, 1.0f}, 0.62f, std::nullopt,
                               GoalType::Bouncing},
                    SlowedCase{"WideOfTheHoop", {0.1f, 1.0f}, 0.65f, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<SlowedCase>& info) { return std::string(info.param.name); });

}  // namespace

