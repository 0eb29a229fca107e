// Throws at mutated hoops on the street's ring point with real physics: a goal through a moving
// hoop is found by the aiming helper's prediction at several phases of its motion, then thrown
// for real, and both agree; a shot at a hidden hoop fades it back in and scores.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "gameplay/AimedRingPoint.h"
#include "gameplay/RingPointMutatorFixture.h"

namespace {

using namespace mutator_test;

constexpr float kThrowPower = 5.5f;

struct ThrowingStation : MutatorStation {
    AimedRingPoint aimed;
    glm::vec3 boardAtGoal{0.0f};   // local

    ThrowingStation() {
        if (!Ready()) return;
        aimed.SetUp(*this, *ringPoint);
        aimed.subscriptions.push_back(
            ringPoint->OnGoal().Subscribe([this](const Goal&) { boardAtGoal = board->GetTransform().LocalPosition(); }));
        test.Frames(1);
    }

    PredictedThrow Predict(glm::vec2 direction, float distance) {
        return aimed.aim->Predict(*ringPoint, glm::vec3(direction, 0.0f), distance, kThrowPower, MatchState::Aim, nullptr);
    }

    // The first aim straight at the hoop, nearest the still hoop's swish, that the prediction
    // says scores; none when no distance in reach does.
    std::optional<float> FindScoringDistance() {
        for (int k = 0; k <= 160; ++k) {
            const float distance = 0.63f + 0.0025f * static_cast<float>(k % 2 == 0 ? k / 2 : -(k + 1) / 2);
            if (Predict({0.0f, 1.0f}, distance).goal) return distance;
        }
        return std::nullopt;
    }

    // Throws the ball in play as the match does and plays the throw out.
    AimedRingPoint::Outcome Throw(glm::vec2 direction, float distance) {
        aimed.Launch(direction, distance, kThrowPower);
        return aimed.PlayOut(10 * 50, [] {});
    }
};

struct PhaseCase {
    const char* name;
    MoveType move;
    float displacement;   // s: where in its period the hoop is when the ball leaves
};

class MovingHoopThrows : public testing::TestWithParam<PhaseCase> {};

TEST_P(MovingHoopThrows, ScoreWhereAndAsThePredictionSays) {
    ThrowingStation f;
    ASSERT_TRUE(f.Ready());
    const PhaseCase& c = GetParam();
    f.mutator->movingDistance = 0.4f;
    f.settings->move.boardSwingAngle = 4.0f;   // the hoop swings 18 cm aside at most: straight throws reach it
    f.Apply();
    f.Roll(c.move);
    // Counted from now, so the phase is the same whenever the test starts.
    f.mutator->SetFixedTimeDisplacement(c.displacement - static_cast<float>(f.test.engine->GetTime().FixedTime()));
    f.test.Frames(1);
    const glm::vec3 restHoop = f.board->DefaultLocalPosition();
    const std::optional<float> distance = f.FindScoringDistance();
    ASSERT_TRUE(distance.has_value()) << "some aim scores at this phase";
    const PredictedThrow predicted = f.Predict({0.0f, 1.0f}, *distance);
    ASSERT_TRUE(predicted.goal.has_value());
    const AimedRingPoint::Outcome real = f.Throw({0.0f, 1.0f}, *distance);
    EXPECT_EQ(real.goal, predicted.goal) << "at distance " << *distance;
    EXPECT_FALSE(real.miss);
    ASSERT_EQ(f.aimed.goals.size(), 1u) << "one goal, counted once";
    EXPECT_EQ(f.aimed.goals.front().ballType, f.aimed.ball->BallType());
    EXPECT_GT(glm::distance(f.boardAtGoal, restHoop), 0.01f) << "the hoop was off its rest";
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingHoopThrows,
                         testing::Values(PhaseCase{"VerticalRising", MoveType::Vertical, 1.5f},
                                         PhaseCase{"VerticalAtTheTop", MoveType::Vertical, 4.6f},
                                         PhaseCase{"VerticalFalling", MoveType::Vertical, 6.5f},
                                         PhaseCase{"VerticalNearTheBottom", MoveType::Vertical, 8.0f},
                                         PhaseCase{"SwingOnItsWayOut", MoveType::Swing, 1.5f},
                                         PhaseCase{"SwingOnItsWayBack", MoveType::Swing, 6.5f}),
                         [](const testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

TEST(HiddenHoopThrow, FadesTheHoopBackInAndItsGoalCounts) {
    ThrowingStation f;
    ASSERT_TRUE(f.Ready());
    f.Roll(MoveType::None, true);
    f.mutator->ActivateHiding();
    f.test.Frames(150);   // three seconds: hidden
    for (RingTransparent* part : f.FadingParts()) ASSERT_EQ(part->step, 0.0f);
    const PredictedThrow predicted = f.Predict({0.0f, 1.0f}, 0.63f);
    EXPECT_EQ(predicted.goal, GoalType::Perfect) << "a hidden hoop still scores";
    // The match's shot: the hoop fades in at once.
    f.mutator->DeactivateHiding();
    const double shot = f.Now();
    const AimedRingPoint::Outcome real = f.Throw({0.0f, 1.0f}, 0.63f);
    EXPECT_EQ(real.goal, GoalType::Perfect);
    ASSERT_EQ(f.aimed.goals.size(), 1u);
    ASSERT_GT(f.Now() - shot, 0.2);
    for (RingTransparent* part : f.FadingParts()) EXPECT_EQ(part->step, 1.0f) << "visible when the ball arrives";
}

}  // namespace
