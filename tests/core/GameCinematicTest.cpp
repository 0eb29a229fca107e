// The match controller with the cinematic camera on a real street: which throws it follows, the
// grade and the win of a slow-motion shot, and control given back after a goal and after a miss.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameFixture.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/CinematicSlowMotionTrigger.h"
#include "gameplay/RingPoint.h"
#include "levels/Level.h"

namespace {

using game_test::GameFixture;
using Rule = Game::SlowMotionParameter;

// Shoot() works from a pull distance, so speeds are turned into distances by the fixture's own
// conversion.
const float kSwish = GameFixture::DistanceFor(game_test::kSwishSpeed);
// Aimed to the side, it lands beside the hoop in the ground volume.
const float kWide = GameFixture::DistanceFor(6.8f);
// Already of unit length, as 0.16 + 0.84 = 1, so it turns the throw without changing its strength.
constexpr glm::vec2 kSideways{0.4f, 0.9165f};

// Asks the game's own scoring for the value, so the tests hold no point numbers that a change of
// scoring would break.
int Points(Game& game, GoalType type) { return game.GetScoringSystem().GetPoints({type, profile::BallType::Ball01_Starter}); }

struct CinematicGame : GameFixture {
    CinematicGame() {
        engine::SceneObject* root = scene->Instantiate(test.Engine().Templates().Get("Cinematic/CinematicEffect"));
        effect = root ? root->GetComponent<CinematicEffect>() : nullptr;
        game->SetCinematicEffect(effect);
    }

    engine::Time& Time() { return test.Engine().GetTime(); }
    bool Followed() const {
        return stations[0]->GetCinematicEffect() == effect && effect->IsPlay() && effect->Camera()->ActiveInHierarchy();
    }
    float CameraFromStand(int ringIndex) const {
        const glm::vec3 stand = stations[static_cast<std::size_t>(ringIndex % 2)]->CameraTemplate()->GetTransform().Position();
        return glm::distance(game->Camera()->GetTransform().Position(), stand);
    }
    // The player has the ball again: aiming from the stand of `ringIndex` at normal speed.
    void ExpectControlBack(int ringIndex) {
        EXPECT_EQ(game->GameState(), Game::State::Aim);
        EXPECT_EQ(game->CurrentRingPointIndx(), ringIndex);
        EXPECT_FALSE(effect->IsPlay());
        EXPECT_FALSE(effect->Camera()->ActiveInHierarchy());
        EXPECT_EQ(Time().TimeScale(), 1.0);
        EXPECT_EQ(Time().FixedDeltaTime(), engine::Time::kDefaultFixedDeltaTime);
        Frames(5);
        EXPECT_LT(CameraFromStand(ringIndex), 1e-3f) << "the camera stays on the stand";
        EXPECT_LT(glm::distance(BallPosition(), StandPosition(ringIndex)), 1e-3f);
    }

    CinematicEffect* effect = nullptr;
};

// A rule, a predicted outcome and a place in the match, with whether the cinematic should follow.
// Each row gets a fresh game.
struct ChoiceCase {
    Rule rule;
    std::optional<GoalType> predicted;   // none: a predicted miss
    int levelIndex;
    bool finishesLevel;
    bool followed;
};

TEST(GameCinematic, TheCinematicFollowsExactlyTheThrowsTheRuleChooses) {
    const ChoiceCase cases[] = {
        {Rule::Always, std::nullopt, 2, false, true},
        {Rule::Always, GoalType::Perfect, 0, false, true},
        {Rule::AllGoalShoots, GoalType::Perfect, 1, false, true},
        {Rule::AllGoalShoots, std::nullopt, 1, false, false},
        {Rule::AllFailShoots, std::nullopt, 2, false, true},
        {Rule::AllFailShoots, GoalType::Perfect, 2, false, false},
        {Rule::OnlyLastRing, GoalType::Perfect, 2, true, true},
        {Rule::OnlyLastRing, GoalType::Perfect, 2, false, false},
        {Rule::OnlyLastRing, std::nullopt, 0, true, false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(static_cast<int>(c.rule)) + ", level " + std::to_string(c.levelIndex) +
                     (c.predicted ? ", predicted goal" : ", predicted miss") + (c.finishesLevel ? ", last points" : ""));
        CinematicGame f;
        ASSERT_NE(f.effect, nullptr);
        f.game->playSlowMotionType = c.rule;
        f.StartLevel(c.levelIndex, 1000);
        const int perfect = Points(*f.game, GoalType::Perfect);
        // Decides whether a perfect shot is the last one needed: with the target at exactly its
        // points the shot ends the level, with one more it falls a single point short.
        f.level->SetTargetScore(c.finishesLevel ? perfect : perfect + 1);
        f.Frames(1);
        // Written by hand in place of a computed prediction. It has to be there before the throw,
        // since the rules about goals and fails choose by it.
        RingPoint::PreComputedGoal = c.predicted;
        // The real throw agrees with the prediction: a swish, or a ball beside the hoop.
        if (c.predicted) f.Throw(kSwish);
        else f.Throw(kWide, kSideways);
        EXPECT_EQ(f.Followed(), c.followed);
        EXPECT_EQ(f.Time().TimeScale(), 1.0) << "time slows only at the board";
    }
}

TEST(GameCinematic, AfterACinematicGoalThePlayerAimsFromTheNextStandAtNormalSpeed) {
    CinematicGame f;
    ASSERT_NE(f.effect, nullptr);
    f.game->playSlowMotionType = Rule::Always;
    f.StartLevel();
    f.Frames(1);
    f.Throw(kSwish);
    ASSERT_TRUE(f.Followed());
    double slowest = 1.0;
    ASSERT_TRUE(f.RunUntil([&] {
        // Sampled during the wait, because a single reading at the goal could miss the slowest
        // moment.
        slowest = std::min(slowest, f.Time().TimeScale());
        return f.game->Stats().goals == 1;
    }, 400));
    EXPECT_TRUE(f.effect->IsSlowMotion()) << "the ball crossed the board's trigger";
    EXPECT_LT(slowest, 0.5);
    // The ring index can change while the new stand is still being set up, so both conditions are
    // needed before control is checked.
    ASSERT_TRUE(f.RunUntil([&] { return f.game->CurrentRingPointIndx() == 1 && !f.game->isRingSetup(); }, 600));
    EXPECT_EQ(f.stations[0]->GetCinematicEffect(), nullptr);
    f.ExpectControlBack(1);
}

TEST(GameCinematic, AfterACinematicMissTheRetryAimsFromTheSameStandAtNormalSpeed) {
    CinematicGame f;
    ASSERT_NE(f.effect, nullptr);
    f.game->playSlowMotionType = Rule::Always;
    f.StartLevel();
    f.Frames(1);
    f.Throw(kWide, kSideways);
    ASSERT_TRUE(f.Followed());
    // As if the ball had reached the board: the miss lands in the middle of the slow motion.
    f.effect->SlowmotionTrigger()->OnTrigger.Invoke();
    f.Frames(10);
    ASSERT_LT(f.Time().TimeScale(), 0.9);
    // The physics step shrinks along with the time scale, so both must be restored;
    // ExpectControlBack checks them after the miss.
    ASSERT_LT(f.Time().FixedDeltaTime(), engine::Time::kDefaultFixedDeltaTime);
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().misses == 1; }, 600));
    f.ExpectControlBack(0);
    // And the next throw is followed again.
    f.Throw(kWide, kSideways);
    EXPECT_TRUE(f.Followed());
}

TEST(GameCinematic, AShotFollowedInSlowMotionIsGradedAsItWasPredicted) {
    CinematicGame f;
    ASSERT_NE(f.effect, nullptr);
    f.game->playSlowMotionType = Rule::Always;
    f.StartLevel();
    f.Frames(1);
    f.Throw(kSwish);
    // Set after the throw, and different from what a clean swish would earn. A lucky goal in the
    // counters and the score therefore proves the grade came from the prediction, not from the
    // ball's path.
    RingPoint::PreComputedGoal = GoalType::Lucky;
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 1; }, 400));
    EXPECT_EQ(f.game->Stats().lucky, 1);
    EXPECT_EQ(f.game->PointsCount(), Points(*f.game, GoalType::Lucky));
}

TEST(GameCinematic, ALevelWonOnACinematicShotShowsItsGoalForTheExtraTimeBeforeTheWinPanel) {
    CinematicGame f;
    ASSERT_NE(f.effect, nullptr);
    f.game->playSlowMotionType = Rule::Always;
    f.StartLevel(2, 1000);
    // The target equals one perfect goal, so this single shot wins the level.
    f.level->SetTargetScore(Points(*f.game, GoalType::Perfect));
    f.Frames(1);
    f.Throw(kSwish);
    ASSERT_TRUE(f.RunUntil([&] { return f.game->Stats().goals == 1; }, 400));
    // Measured in game time, not in frames, because the slow motion makes a frame worth less game
    // time.
    const double wonAt = f.Time().GameTime();
    ASSERT_TRUE(f.game->IsWaitingForEndRound());
    ASSERT_TRUE(f.RunUntil([&] { return !f.game->IsWaitingForEndRound(); }, 2000));
    const double waited = f.Time().GameTime() - wonAt;
    // The lower bound allows only for rounding; the upper one leaves 0.05 s because the end is
    // noticed on a whole frame.
    EXPECT_GE(waited, f.effect->AdditionalTimaAfterGoal() - 1e-6);
    EXPECT_LT(waited, f.effect->AdditionalTimaAfterGoal() + 0.05);
}

}  // namespace
