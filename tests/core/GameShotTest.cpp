// The throw through the match controller: the cancel threshold, the impulse of the strength, the
// mirrored aim and the pulses it asks for.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameFixture.h"
#include "engine/scene/Scene.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/RingPoint.h"
#include "ui/FingerTutorial.h"
#include "ui/UIController.h"

namespace {

using game_test::GameFixture;
using game_test::Pulses;

// Compares axis by axis, so a failure names the component that is off. The tolerance leaves room
// for float rounding in the physics.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(GameShot, AReleaseAtExactlyTheCancelStrengthPutsTheBallBackAndKeepsAiming) {
    GameFixture f;
    f.StartLevel();
    const glm::vec3 start = f.aim->StartAimPosition();
    ExpectNear(start, f.StandPosition(0));
    f.Throw(f.aim->MinimalDistanceToshowTrajectory());
    f.Frames(30);
    EXPECT_EQ(f.game->GameState(), Game::State::Aim);
    ExpectNear(f.BallPosition(), start);
    EXPECT_EQ(f.game->Stats().throws, 0);
    EXPECT_FALSE(f.ball->failTimerArmed);
    EXPECT_EQ(f.HapticPulses(platform::HapticKind::Medium), 0);
}

// What the match asks of the finger hint.
class HintRequests final : public FingerTutorial {
public:
    void ShowTutorial() override {}
    void HideTutorial() override { ++hides; }
    void StartTimerForTutorial() override { ++timerStarts; }
    int hides = 0;
    int timerStarts = 0;
};

// A press hides the hint until its short wait is over, which ends while the finger is still
// down: a pull too short to throw must start the wait again, or the hint would stay away.
TEST(GameShot, ACancelledAimRestartsTheFingerHintsWaitAndAThrowHidesIt) {
    GameFixture f;
    f.StartLevel();
    HintRequests hint;
    engine::SceneObject& ui = f.scene->CreateObject("UI");
    ui.SetActive(false);
    UIController& controller = ui.AddComponent<UIController>();
    controller.Connect(f.services);
    controller.topPanels.tutorial = &hint;
    ui.SetActive(true);

    f.Throw(f.aim->MinimalDistanceToshowTrajectory());
    EXPECT_EQ(hint.timerStarts, 1);
    EXPECT_EQ(hint.hides, 0);
    f.Throw(GameFixture::DistanceFor(game_test::kSwishSpeed));
    EXPECT_EQ(hint.timerStarts, 1) << "a throw starts no wait of its own";
    EXPECT_EQ(hint.hides, 1);
}

TEST(GameShot, AReleaseAboveItThrowsWithTheImpulseOfTheStrengthAndAMediumPulse) {
    GameFixture f;
    f.StartLevel();
    const float distance = f.aim->MinimalDistanceToshowTrajectory() + 0.3f;
    f.Throw(distance);
    EXPECT_EQ(f.game->GameState(), Game::State::Shoot);
    EXPECT_EQ(f.game->Stats().throws, 1);
    EXPECT_TRUE(f.ball->failTimerArmed);
    // Straight back on the screen throws up the ball stand's throwing plane, toward the hoop.
    const glm::vec3 toward{0.0f, 0.90631f, -0.42262f};
    ExpectNear(f.BallVelocity(), toward * (distance * game_test::kPower + 0.3f * game_test::kPower) / game_test::kBallMass);
    EXPECT_EQ(f.HapticPulses(platform::HapticKind::Medium), 1);
}

TEST(GameShot, AMirroredAimThrowsTheOtherWay) {
    GameFixture f;
    f.StartLevel();
    f.aim->isMirroringAim = true;
    const float distance = 0.5f;
    f.Throw(distance, {0.6f, 0.8f});
    // The expected throw is worked out with both flags off and then negated, so mirroring must
    // turn the whole vector round, height included, and keep its strength. The drag (0.6, 0.8) has
    // length one.
    const glm::vec3 plain = AimingHelper::ShotImpulse(
        AimingHelper::ShotDirection(*f.stations[0], {0.6f, 0.8f}, false, false), distance, game_test::kPower);
    ExpectNear(f.BallVelocity(), -plain / game_test::kBallMass);
}

TEST(GameShot, NoThrowIsTakenInPauseOrWhileABallIsInFlight) {
    GameFixture f;
    f.StartLevel();
    f.game->UpdateBalls();   // which pauses
    f.Throw(0.5f);
    EXPECT_EQ(f.game->Stats().throws, 0);
    f.game->Play();
    f.Throw(0.5f);
    // The first throw put the match in the Shoot state, so this one is refused and the count stays
    // at 1.
    f.Throw(0.5f);
    EXPECT_EQ(f.game->Stats().throws, 1);
}

// One drag and the mirroring expected from it. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct MirrorCase {
    const char* name;
    bool autoMirroring;
    glm::vec2 direction;
    bool mirrored;
};

class MirroringCheck : public testing::TestWithParam<MirrorCase> {};

// From the camera stand the board is above the ball on the screen: pulling back down aims up
// the screen, toward the board.
TEST_P(MirroringCheck, MirrorsADragTowardTheHoopOnlyWithAutoMirroring) {
    GameFixture f;
    f.StartLevel();
    f.game->PlayerProfile.isAutoMirroring = GetParam().autoMirroring;
    f.aim->CheckMirroringAim(false, *f.stations[0], glm::vec3(GetParam().direction, 0.0f));
    EXPECT_EQ(f.aim->isMirroringAim, GetParam().mirrored);
    // The request flag is down after the check, whether or not the aim was mirrored.
    EXPECT_FALSE(f.aim->checkMirroringAim);
}

// The last two cases use the same drag (0.1, -1) and differ only in the profile's switch, so the
// switch alone decides between them.
INSTANTIATE_TEST_SUITE_P(Cases, MirroringCheck,
                         testing::Values(MirrorCase{"PullBack", true, {0.0f, 1.0f}, false},
                                         MirrorCase{"TowardTheHoop", true, {0.1f, -1.0f}, true},
                                         MirrorCase{"TowardTheHoopWithoutAutoMirroring", false, {0.1f, -1.0f}, false}),
                         [](const testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

TEST(GameShot, AProfileWithVibrationOffGivesNoPulses) {
    GameFixture f;
    f.game->PlayerProfile.settings.isVibrationOn = false;
    f.game->SetHaptics(nullptr);   // takes the switch from the profile again
    f.StartLevel();
    f.Throw(0.5f);
    EXPECT_EQ(f.HapticPulses(platform::HapticKind::Medium), 0);
}

}  // namespace
