// The aim in the hoop dev scene with the real match, ball and physics: the preview and the
// prediction run the throw ahead and tell the real throw's outcome without touching the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "core/Game.h"
#include "core/MatchBalls.h"
#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/Ball.h"
#include "gameplay/Ring.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingMutatorPresets.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/RingPointMutatorParams.h"
#include "support/HeadlessGame.h"

namespace {

class HoopAim : public ::testing::Test {
protected:
    void SetUp() override {
        world.Open("hoop");
        world.Frames(3);
        game = world.Match();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->Ball(), nullptr);
        ASSERT_NE(game->AimHelper(), nullptr);
        ASSERT_NE(game->CurrentRingPoint(), nullptr);
        game->Play();
    }

    // These ask the game again on each call instead of keeping a pointer, so they follow a change
    // of ring point or ball.
    AimingHelper& Aim() { return *game->AimHelper(); }
    RingPoint& Ring() { return *game->CurrentRingPoint(); }
    engine::RigidBody& BallBody() { return *game->Ball()->Rigidbody(); }

    // Uses the match's present power and state but passes the aim as arguments, leaving the game's
    // own direction and distance fields as they were.
    PredictedThrow Predict(glm::vec2 direction, float distance) {
        return Aim().Predict(Ring(), glm::vec3(direction, 0.0f), distance, game->Power(), game->GameState());
    }

    // Throws for real and plays it out: the grade scored, or none for a miss.
    std::optional<GoalType> ThrowAndSettle(glm::vec2 direction, float distance) {
        const MatchStats before = game->Stats();
        game->direction = direction;
        game->distance = distance;
        game->Shoot();
        game->distance = 0.0f;
        for (int i = 0; i < 12 * 60; ++i) {
            world.Frame();
            const MatchStats& now = game->Stats();
            if (now.misses > before.misses) return std::nullopt;
            if (now.perfect > before.perfect) return GoalType::Perfect;
            if (now.bouncing > before.bouncing) return GoalType::Bouncing;
            if (now.lucky > before.lucky) return GoalType::Lucky;
        }
        ADD_FAILURE() << "the throw never settled";
        return std::nullopt;
    }

    testing_support::HeadlessGame world;
    Game* game = nullptr;
};

// One aim with its known outcome, where an empty outcome means a miss. The direction need not have
// unit length: {0.5, 0.86} is about 0.995 long, and the test normalises it.
struct ScriptedThrow {
    const char* name;
    glm::vec2 direction;
    float distance;
    std::optional<GoalType> outcome;
};

// Aims found in the hoop scene (power 5.5, ball stand 4.5 m before the board).
const ScriptedThrow kThrows[] = {
    {"swish", {0.0f, 1.0f}, 0.63f, GoalType::Perfect},
    {"off the board", {0.0f, 1.0f}, 0.68f, GoalType::Bouncing},
    {"rattled in off the rim", {0.0f, 1.0f}, 0.621f, GoalType::Lucky},
    {"wide miss", {0.5f, 0.86f}, 0.6f, std::nullopt},
    {"short miss", {0.0f, 1.0f}, 0.3f, std::nullopt},
};

TEST_F(HoopAim, PredictionAndPreviewGiveTheOutcomeOfTheRealThrow) {
    for (const ScriptedThrow& scripted : kThrows) {
        SCOPED_TRACE(scripted.name);
        const glm::vec2 direction = glm::normalize(scripted.direction);
        const PredictedThrow predicted = Predict(direction, scripted.distance);
        EXPECT_EQ(predicted.goal, scripted.outcome);
        EXPECT_EQ(predicted.miss, !scripted.outcome.has_value());
        // The preview of the same aim passes through the hoop exactly when the throw scores.
        game->showAim = true;
        game->direction = direction;
        game->distance = scripted.distance;
        world.Frame();
        game->showAim = false;
        const glm::vec3 hoop = Ring().GetRing()->Object().GetTransform().Position();
        float nearest = 1e9f;
        for (const glm::vec3& point : Aim().PreviewPoints()) nearest = std::min(nearest, glm::distance(point, hoop));
        EXPECT_EQ(nearest < 0.2f, scripted.outcome.has_value()) << "nearest " << nearest;
        EXPECT_EQ(ThrowAndSettle(direction, scripted.distance), scripted.outcome);
        // Back on the stand for the next one.
        for (int i = 0; i < 5 * 60 && (game->GameState() != Game::State::Aim || game->isRingSetup()); ++i)
            world.Frame();
        ASSERT_EQ(game->GameState(), Game::State::Aim);
    }
}

TEST_F(HoopAim, ThePreviewDrawsThePathButNeverMovesScoresOrPlaysAnything) {
    engine::RigidBody& ball = BallBody();
    const glm::vec3 rest = ball.Position();
    const MatchStats before = game->Stats();
    game->showAim = true;
    game->direction = {0.0f, 1.0f};
    game->distance = 0.63f;   // a swish
    for (int i = 0; i < 10; ++i) {
        game->direction = glm::normalize(glm::vec2(0.001f * static_cast<float>(i), 1.0f));
        world.Frame();
        EXPECT_EQ(ball.Position(), rest);
        EXPECT_EQ(ball.Velocity(), glm::vec3(0.0f));
    }
    EXPECT_TRUE(Aim().PreviewShown());
    const std::vector<glm::vec3>& points = Aim().PreviewPoints();
    ASSERT_EQ(points.size(), 45u);
    EXPECT_GT(points[10].y, points[0].y) << "the path climbs from the ball";
    EXPECT_LT(points.back().z, points[0].z) << "toward the hoop";
    EXPECT_EQ(game->Stats().goals, before.goals);
    EXPECT_EQ(game->Stats().misses, before.misses);
    EXPECT_FALSE(Ring().IsComplete());
    EXPECT_FALSE(Ring().IsDirty());
    EXPECT_FALSE(RingPoint::PreComputedGoal.has_value());
    ASSERT_NE(Aim().TrajectoryBall(), nullptr);
    EXPECT_FALSE(Aim().TrajectoryBall()->Object().ActiveSelf()) << "out of the world between runs";
    game->showAim = false;
}

TEST_F(HoopAim, AHingedBoardHitDuringAPredictionIsBackInPlaceAfterIt) {
    RingBoard& board = *Ring().GetRingBoard();
    engine::RigidBody& boardBody = *board.Object().GetComponent<engine::RigidBody>();
    // Taken as copies before the prediction, then compared exactly: position and rotation show the
    // board was put back, the two velocities that it is not still moving.
    const glm::vec3 position = boardBody.Position();
    const glm::quat rotation = boardBody.Rotation();
    const glm::vec3 velocity = boardBody.Velocity();
    const glm::vec3 spin = boardBody.AngularVelocity();
    const PredictedThrow predicted = Predict({0.0f, 1.0f}, 0.68f);   // off the board
    // Without this contact the board would never be disturbed and the checks below would pass
    // without proving anything.
    ASSERT_EQ(predicted.goal, GoalType::Bouncing) << "the throw meets the board";
    EXPECT_EQ(boardBody.Position(), position);
    EXPECT_EQ(boardBody.Rotation(), rotation);
    EXPECT_EQ(boardBody.Velocity(), velocity) << "nothing left swinging";
    EXPECT_EQ(boardBody.AngularVelocity(), spin);
}

// Pins both ways a run ends: a swish is known early but still goes on to 75 steps, while a miss
// stops when it is detected, before 500.
TEST_F(HoopAim, APredictionRunsUntilTheOutcomeIsKnownNotAFixedTime) {
    const PredictedThrow swish = Predict({0.0f, 1.0f}, 0.63f);
    ASSERT_TRUE(swish.goal.has_value());
    EXPECT_EQ(swish.steps, 75) << "a goal found early still runs the preview's length, then stops";
    const PredictedThrow miss = Predict(glm::normalize(glm::vec2(0.5f, 0.86f)), 0.6f);
    EXPECT_TRUE(miss.miss);
    EXPECT_LT(miss.steps, 500) << "a fail volume ends it";
}

TEST_F(HoopAim, TheMirroredAimThrowsTheOtherWayAlongTheStreet) {
    const glm::vec3 plain = AimingHelper::ShotDirection(Ring(), {0.3f, 0.9f}, false, false);
    const glm::vec3 mirrored = AimingHelper::ShotDirection(Ring(), {0.3f, 0.9f}, false, true);
    // The whole vector is reversed, not just its sideways part.
    EXPECT_EQ(mirrored, -plain);
    // ShotDirection is told about mirroring through its last argument, while Predict goes by this
    // flag on the helper. It is cleared again straight after the call.
    Aim().isMirroringAim = true;
    const PredictedThrow away = Predict({0.0f, 1.0f}, 0.63f);
    Aim().isMirroringAim = false;
    EXPECT_TRUE(away.miss) << "thrown away from the hoop";
}

TEST_F(HoopAim, TheTrajectoryBallIsMadeAgainWhenTheBallInPlayChangesType) {
    Predict({0.0f, 1.0f}, 0.63f);
    ASSERT_NE(Aim().TrajectoryBall(), nullptr);
    Ball* inPlay = BallBody().Object().GetComponent<Ball>();
    ASSERT_NE(inPlay, nullptr);
    // Kept only to compare addresses. It must not be dereferenced after the next Predict, which is
    // expected to replace this ball.
    const Ball* first = Aim().TrajectoryBall();
    const profile::BallType original = inPlay->BallType();
    // Picks whichever of the two types the ball does not have now, so the type changes whatever
    // the scene started with.
    inPlay->SetBallType(original == profile::BallType::Ball01_Starter ? profile::BallType::Ball02_USArmy
                                                                     : profile::BallType::Ball01_Starter);
    Predict({0.0f, 1.0f}, 0.63f);
    ASSERT_NE(Aim().TrajectoryBall(), nullptr);
    EXPECT_NE(Aim().TrajectoryBall(), first);
    EXPECT_EQ(Aim().TrajectoryBall()->BallType(), inPlay->BallType());
    inPlay->SetBallType(original);
}

// A rattle on the rim graded both ways: the real throw and its prediction time the rattle on the
// same physics-step clock, so they agree even with the lucky window a hair either side of the
// rattle's length (the frame's game time runs up to a frame behind or ahead of the steps).
TEST_F(HoopAim, ARimRattleGradesAsPredictedOnEitherSideOfTheLuckyWindow) {
    const glm::vec2 direction{0.0f, 1.0f};
    const float distance = 0.621f;   // onto the front of the rim, rattling in
    const RingPointRules scene = Ring().Rules();
    const auto withLuckyWindow = [&](float seconds) {
        RingPointRules rules = scene;
        rules.TimeForLucky = seconds;
        Ring().SetMatch(game, rules);
    };
    // The rattle's length: the window at which the prediction turns from lucky to bouncing.
    float lucky = 0.0f, bouncing = 2.0f;
    withLuckyWindow(lucky);
    ASSERT_EQ(Predict(direction, distance).goal, GoalType::Lucky) << "a rattle that starts on the rim";
    withLuckyWindow(bouncing);
    ASSERT_EQ(Predict(direction, distance).goal, GoalType::Bouncing);
    for (int i = 0; i < 20; ++i) {
        const float middle = 0.5f * (lucky + bouncing);
        withLuckyWindow(middle);
        (Predict(direction, distance).goal == GoalType::Lucky ? lucky : bouncing) = middle;
    }
    ASSERT_GT(lucky, scene.TimeForDirtyPerfect) << "long enough not to be perfect";

    struct Window {
        const char* name;
        float seconds;
        GoalType grade;
    };
    const Window windows[] = {
        {"a little shorter than the rattle", lucky - 0.004f, GoalType::Lucky},
        {"a little longer than the rattle", bouncing + 0.004f, GoalType::Bouncing},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        withLuckyWindow(window.seconds);
        EXPECT_EQ(Predict(direction, distance).goal, window.grade);
        EXPECT_EQ(ThrowAndSettle(direction, distance), window.grade);
        for (int i = 0; i < 5 * 60 && (game->GameState() != Game::State::Aim || game->isRingSetup()); ++i)
            world.Frame();
        ASSERT_EQ(game->GameState(), Game::State::Aim);
    }
}

// The preview of an aim at a moving hoop is drawn against the hoop where it stands (its movers
// are not advanced, unlike the prediction's), and again every frame as the hoop moves on.
TEST_F(HoopAim, ThePreviewAtAMovingHoopMeetsTheBoardWhereItStandsAndFollowsItFrameByFrame) {
    RingPointMutator& mutator = *Ring().GetRingPointMutator();
    auto settings = std::make_shared<RingMutatorSettings>();
    settings->move.boardMovingCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    mutator.SetSettings(settings);
    if (mutator.movingDistance <= 0.0f) mutator.movingDistance = 0.9f;
    RingPointMutatorParams vertical;
    vertical.moveType = MoveType::Vertical;
    mutator.SetParams(vertical, Ring());
    world.Frames(30);   // under way
    const glm::vec3 direction{0.0f, 1.0f, 0.0f};
    // An aim off the board, found within the preview's length: its path depends on the board.
    std::optional<float> offTheBoard;
    for (int k = 0; k <= 80 && !offTheBoard; ++k) {
        const float distance = 0.64f + 0.002f * static_cast<float>(k);
        const PredictedThrow p = Predict(glm::vec2(direction), distance);
        if (p.goal == GoalType::Bouncing && p.steps == 75) offTheBoard = distance;
    }
    ASSERT_TRUE(offTheBoard.has_value());
    const PredictedThrow predicted = Predict(glm::vec2(direction), *offTheBoard);
    const glm::vec3 boardBefore = Ring().GetRingBoard()->GetTransform().Position();
    Aim().ShowAim(direction, *offTheBoard, Ring(), game->Power(), game->GameState());
    ASSERT_EQ(Aim().PreviewPoints().size(), 45u);
    const std::vector<glm::vec3> now = Aim().PreviewPoints();
    EXPECT_EQ(Ring().GetRingBoard()->GetTransform().Position(), boardBefore) << "the preview moves no board";
    EXPECT_NE(now.back(), predicted.end) << "the prediction meets the board where it will be, the preview where it is";
    Aim().ShowAim(direction, *offTheBoard, Ring(), game->Power(), game->GameState());
    EXPECT_EQ(Aim().PreviewPoints(), now) << "the same aim at the same board, the same line";
    world.Frames(20);
    Aim().ShowAim(direction, *offTheBoard, Ring(), game->Power(), game->GameState());
    EXPECT_NE(Aim().PreviewPoints().back(), now.back()) << "drawn again against the board where it has moved to";
}

}  // namespace
