// Same inputs, same outcome through the scene: a scripted throw repeats bit for bit, and a throw
// run ahead for prediction ends where the real throw ends and leaves every object where it was.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace {

using physics_scene_test::BodyOf;
using physics_scene_test::LocalPoses;
using physics_scene_test::LogOf;
using physics_scene_test::PhysicsFixture;
using physics_scene_test::RingPointObjects;
using physics_scene_test::SameBits;

std::uint64_t HashOfThrow(glm::vec3 velocity) {
    PhysicsFixture f;
    RingPointObjects point(f);
    f.Frames(1);
    point.Throw(velocity);
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 300; ++i) {
        f.Frames(1);
        f.scene.ForEachObject([&](engine::SceneObject& object) {
            const glm::mat4& m = object.GetTransform().LocalToWorld();
            hash = physics_scene_test::Fnv(hash, &m, sizeof(m));
        });
    }
    EXPECT_GT(LogOf(*point.goal).Count("trigger", "Ball"), 0) << "the throw was meant to score";
    return hash;
}

TEST(SceneDeterminism, AScriptedThrowGivesTheSameHashOfTransformsInTwoFreshScenes) {
    // Touches the rim, drops through the net and rolls on the floor.
    const std::uint64_t first = HashOfThrow(physics_test::kSwish);
    EXPECT_EQ(first, HashOfThrow(physics_test::kSwish));
    EXPECT_NE(first, HashOfThrow(physics_test::kSwish + glm::vec3(0.001f, 0, 0)));
}

// The ball's world pose after each step, as raw floats, and the contacts it heard of.
struct Flight {
    std::vector<float> poses;
    std::vector<std::string> heard;

    void Sample(const engine::SceneObject& ball) {
        const glm::vec3 p = ball.GetTransform().Position();
        const glm::quat r = ball.GetTransform().Rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    }
};

// Throws that hit the board, the rim or nothing, and stay clear of the net.
const glm::vec3 kThrows[] = {{0.3f, 6.8f, -4.5f}, {-0.5f, 6.8f, -4.5f}, {0.8f, 6.0f, -4.5f},
                             {-0.7f, 7.2f, -4.5f}, {0.6f, 6.8f, -4.5f}, {0.15f, 6.5f, -4.5f}};

TEST(SceneDeterminism, APredictionLeavesEveryTransformAsItWasAndMatchesTheRealThrowAfterEarlierThrows) {
    PhysicsFixture f;
    RingPointObjects point(f);
    f.Frames(1);
    auto& ballLog = LogOf(*point.ball);
    auto& cloth = *point.net->GetComponent<engine::Cloth>();
    for (const glm::vec3& velocity : kThrows) {
        SCOPED_TRACE(testing::Message() << "throw " << velocity.x << " " << velocity.y);
        const std::vector<float> before = LocalPoses(f.scene);

        Flight predicted;
        ballLog.heard.clear();
        const int steps = f.physics.RunAhead(
            150, 0.02f, [&] { point.Throw(velocity); },
            [&](int) {
                predicted.Sample(*point.ball);
                return true;
            });
        predicted.heard = ballLog.Others();
        EXPECT_EQ(steps, 150);
        EXPECT_TRUE(f.physics.AutoSimulation());
        EXPECT_TRUE(SameBits(LocalPoses(f.scene), before)) << "the run ahead moved something";
        EXPECT_FALSE(predicted.heard.empty()) << "the prediction heard its contacts";

        Flight real;
        ballLog.heard.clear();
        point.Throw(velocity);
        int netContacts = 0;
        for (int i = 0; i < 150; ++i) {
            f.Frames(1);
            real.Sample(*point.ball);
            netContacts += cloth.ContactCount();
        }
        real.heard = ballLog.Others();
        EXPECT_EQ(netContacts, 0) << "this throw was meant to stay clear of the net";
        EXPECT_TRUE(SameBits(predicted.poses, real.poses)) << "the prediction parted ways with the throw";
        EXPECT_EQ(predicted.heard, real.heard);
    }
}

TEST(SceneDeterminism, ARunAheadWhoseStepChangesOnTheWayMatchesTheFrameLoopChangingItsStep) {
    PhysicsFixture f;
    RingPointObjects point(f);
    f.Frames(1);
    const glm::vec3 velocity = kThrows[0];   // off the board
    // Normal steps, then a slow-motion step for the rest of the flight.
    const auto stepOf = [](int i) { return i < 40 ? 0.02f : 0.006f; };
    constexpr int kSteps = 150;

    Flight predicted;
    const int steps = f.physics.RunAhead(
        kSteps, [&](int i) { return stepOf(i); }, [&] { point.Throw(velocity); },
        [&](int) {
            predicted.Sample(*point.ball);
            return true;
        });
    EXPECT_EQ(steps, kSteps);

    Flight real;
    point.Throw(velocity);
    for (int i = 0; i < kSteps; ++i) {
        // One frame, one step of the step's length.
        f.Time().SetFixedDeltaTime(stepOf(i));
        f.test.frameSeconds = stepOf(i);
        f.Frames(1);
        real.Sample(*point.ball);
    }
    EXPECT_TRUE(SameBits(predicted.poses, real.poses)) << "the prediction parted ways with the throw";
}

TEST(SceneDeterminism, ARunAheadPutsBackStaticObjectsThatItsPreparationMoved) {
    PhysicsFixture f;
    RingPointObjects point(f);
    f.Frames(1);
    const std::vector<float> before = LocalPoses(f.scene);
    const glm::vec3 ring = point.ring->GetTransform().Position();

    // Predicts a throw at the hoop where a mover will have it: a metre to the left.
    f.physics.RunAhead(
        100, 0.02f,
        [&] {
            point.ring->GetTransform().SetPosition(ring + glm::vec3(-1, 0, 0));
            point.Throw(physics_test::kSwish);
        },
        [](int) { return true; });
    EXPECT_TRUE(SameBits(LocalPoses(f.scene), before));

    // The real throw meets the hoop where it stands.
    LogOf(*point.ring).heard.clear();
    point.Throw(physics_test::kSwish);
    f.Frames(100);
    EXPECT_GT(LogOf(*point.ring).Count("collision", "Ball"), 0);
}

}  // namespace
