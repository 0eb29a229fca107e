// The thrown ball on real physics and a fixed clock: its fail timer in game time, and the
// copies for the stands that nothing in the world takes for the ball in play.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "gameplay/BallFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace ball_test;

// --- fail timer -----------------------------------------------------------------------------

struct FailCase {
    const char* name;
    bool onTheFloor;          // at rest on the ground; else floating, drifting at `speed`
    float speed;              // m/s
    double timeScale;
    double expectedFailAfter;  // game seconds after arming
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << c.name; }

class FailTimer : public testing::TestWithParam<FailCase> {};

TEST_P(FailTimer, ReportsOneMissAtItsLimitInGameTime) {
    const FailCase& c = GetParam();
    BallFixture f;
    ASSERT_NE(f.catalogue, nullptr);
    Ball& ball = f.Make(BallType::Ball01_Starter, c.onTheFloor ? glm::vec3(0, 0.12f, 0) : glm::vec3(0, 5, 0));
    f.test.engine->GetTime().SetTimeScale(c.timeScale);
    if (!c.onTheFloor) {
        ball.Rigidbody()->SetUseGravity(false);
        ball.Rigidbody()->SetVelocity({c.speed, 0, 0});
    }
    f.test.Frames(3);
    ball.SetFailTimer(true);
    const double armedAt = f.Now();

    f.RunFor(c.expectedFailAfter + 1.0);

    EXPECT_EQ(f.match.fails, 1);
    EXPECT_NEAR(f.match.lastFailTime - armedAt, c.expectedFailAfter, 0.05);
    EXPECT_FALSE(ball.FailTimerStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Ball, FailTimer,
    testing::Values(FailCase{"Resting", true, 0.0f, 1.0, Ball::MAX_STAY_TIME},
                    FailCase{"RestingInSlowMotion", true, 0.0f, 0.25, Ball::MAX_STAY_TIME},
                    FailCase{"Rolling", false, 1.0f, 1.0, Ball::MAX_FAIL_TIME},
                    // 0.4 cm a step is below the movement threshold: it counts as standing.
                    FailCase{"Creeping", false, 0.2f, 1.0, Ball::MAX_STAY_TIME}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallFailTimer, StartsAfreshOnEachArming) {
    BallFixture f;
    Ball& ball = f.Make(BallType::Ball01_Starter, {0, 0.12f, 0});
    f.test.Frames(3);
    ball.SetFailTimer(true);
    f.RunFor(1.0);
    ball.SetFailTimer(false);
    f.RunFor(5.0);   // standing all along, disarmed
    EXPECT_EQ(f.match.fails, 0);

    ball.SetFailTimer(true);   // the first step counts as movement: a full stay is allowed again
    const double armedAt = f.Now();
    f.RunFor(2.0);
    EXPECT_EQ(f.match.fails, 0);
    f.RunFor(2.0);
    ASSERT_EQ(f.match.fails, 1);
    EXPECT_NEAR(f.match.lastFailTime - armedAt, Ball::MAX_STAY_TIME, 0.05);
}

TEST(BallFailTimer, WithoutAMatchLogsAndDisarms) {
    BallFixture f;
    Ball& ball = f.Make(BallType::Ball01_Starter, {0, 0.12f, 0});
    ball.SetMatch(nullptr);
    testing_support::LogCapture log;
    ball.SetFailTimer(true);
    f.RunFor(3.5);
    EXPECT_FALSE(ball.FailTimerStarted());
    EXPECT_EQ(log.Count("fail timer ran out"), 1u);
}

// --- copies ---------------------------------------------------------------------------------

TEST(BallCopies, DisplayCopyIsNoBallToTheWorld) {
    BallFixture f;
    Ball& copy = f.Make(BallType::Ball05_Blue, {0, 3, 0});
    copy.SetFailTimer(true);
    copy.MakeDisplayCopy();
    copy.MakeDisplayCopy();   // twice is the same
    f.RunFor(1.0);

    EXPECT_TRUE(copy.Object().Tag().empty());
    EXPECT_FALSE(copy.NetCollider()->IsLive());
    EXPECT_FALSE(copy.Rigidbody()->InWorld());
    EXPECT_FALSE(copy.FailTimerStarted());
    EXPECT_FALSE(copy.TrailsPending());
    EXPECT_EQ(copy.Object().GetTransform().Position(), glm::vec3(0, 3, 0)) << "no body: it stays where it is put";
}

TEST(BallCopies, TrajectoryBallKeepsItsTagAndCollider) {
    BallFixture f;
    Ball& ball = f.Make(BallType::Ball06_USAFlag);
    ball.TransformToRawModel();
    f.test.Frames(1);
    EXPECT_TRUE(ball.Object().CompareTag(Ball::kTag));
    ASSERT_NE(ball.NetCollider(), nullptr);
    EXPECT_TRUE(ball.NetCollider()->IsLive());
}

} // namespace
