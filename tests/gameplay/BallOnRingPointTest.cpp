// A catalogue ball on the street's ring point, with real physics: thrown from the stand it
// scores like any ball of its size, and the copy the stand shows is nothing to the hoop.

#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/BallFixture.h"
#include "gameplay/BallTemplate.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingPoint.h"

namespace {

using namespace ball_test;

constexpr glm::vec3 kHoop{0.0f, 3.05f, 0.0f};
constexpr float kFlight = 1.3f;   // seconds from the stand to the hoop
// Velocity that carries a ball from the stand to `kHoop` in `kFlight` seconds under gravity of
// 9.81, the hoop being 1.45 higher and 4.5 further along -z. Upward that is (1.45 + 8.29) / 1.3,
// about 7.49, and along z -4.5 / 1.3, about -3.46. Moving the stand or the hoop in the asset means
// changing these numbers too.
constexpr glm::vec3 kSwish{0.0f, (1.45f + 0.5f * 9.81f * kFlight * kFlight) / kFlight, -4.5f / kFlight};

// Reports a shot under way from the start, so a throw needs no aiming phase before it.
class ShootingMatch final : public RingPointMatch {
public:
    bool IsShooting() const override { return true; }
    int PerfectX() const override { return 0; }
    glm::vec4 LevelColor() const override { return glm::vec4(1.0f); }
};

struct BallStationFixture : BallFixture {
    ShootingMatch shooting;
    RingPoint* ringPoint = nullptr;
    BallTemplate* stand = nullptr;
    std::vector<Goal> goals;
    int fails = 0;
    // The handlers kept here capture `this`, so the fixture has to stay where it was built; a
    // copy's events would still be counted in the first one.
    std::vector<engine::Subscription> subscriptions;

    BallStationFixture() {
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        test.WriteAsset("Rings/RingPoint.json", ReadAsset("Rings/RingPoint.json"));
        test.WriteAsset("Rings/RingDestroyVFX.json", ReadAsset("Rings/RingDestroyVFX.json"));
        scene.CreateObject("Pool").AddComponent<GameObjectPool>();
        SceneObject* station = scene.Instantiate(test.engine->Templates().Get("Rings/RingPoint"));
        // Leaves `ringPoint` and `stand` null, which is why the tests assert on the pointer before
        // they use it.
        if (!station) return;
        ringPoint = station->GetComponent<RingPoint>();
        stand = station->GetComponentInChildren<BallTemplate>();
        ringPoint->SetMatch(&shooting, RingPointRules{});
        // Reset before subscribing, so nothing the reset might report ends up in `goals` or
        // `fails`.
        ringPoint->FullReset();
        subscriptions.push_back(ringPoint->OnGoal().Subscribe([this](const Goal& goal) { goals.push_back(goal); }));
        subscriptions.push_back(ringPoint->OnFail().Subscribe([this] { ++fails; }));
    }

    // What the match controller does when it throws `ball` from this station's stand.
    void Throw(Ball& ball) {
        ringPoint->SetBallType(ball.BallType());
        ringPoint->LinkBallCollision(*ball.NetCollider());
        engine::RigidBody& body = *ball.Rigidbody();
        body.SetPosition(ringPoint->BallStand()->GetTransform().Position());
        body.SetVelocity(kSwish);
        // 120 frames of 0.02 s are 2.4 s: the flight takes 65 of them, and the rest leave time for
        // the goal to be reported.
        test.Frames(120);
    }
};

TEST(BallOnRingPoint, TheStandShowsTheBallAndAThrowFromItIsAPerfectSwish) {
    BallStationFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    ASSERT_NE(f.stand, nullptr) << "the ring point's ball stand carries a BallTemplate";
    Ball& ball = f.Make(BallType::Ball07_RedWhite);
    f.stand->SetBall(ball);
    ASSERT_NE(f.stand->ShownBall(), nullptr);
    // The shown ball occupies the very spot the throw starts from, so the swish below also shows
    // that it doesn't disturb the ball leaving.
    EXPECT_EQ(f.stand->ShownBall()->Object().GetTransform().Position(), f.ringPoint->BallStand()->GetTransform().Position());

    f.Throw(ball);

    ASSERT_EQ(f.goals.size(), 1u);
    EXPECT_EQ(f.goals[0].goalType, GoalType::Perfect);
    EXPECT_EQ(f.goals[0].ballType, BallType::Ball07_RedWhite);
    EXPECT_EQ(f.fails, 0);
}

TEST(BallOnRingPoint, ADisplayCopyInTheHoopNeitherScoresNorStopsTheBallInPlay) {
    BallStationFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    Ball& ball = f.Make(BallType::Ball01_Starter);
    f.stand->SetBall(ball);
    Ball& copy = *f.stand->ShownBall();
    copy.Object().GetTransform().SetPosition(kHoop - glm::vec3(0, 0.1f, 0));   // right in the goal volume
    // 0.6 s with the copy in the goal volume and no throw made, so a goal counted here could come
    // only from the copy.
    f.test.Frames(30);
    EXPECT_TRUE(f.goals.empty());
    EXPECT_EQ(f.fails, 0);

    f.Throw(ball);

    ASSERT_EQ(f.goals.size(), 1u);
    EXPECT_EQ(f.goals[0].goalType, GoalType::Perfect) << "the ball went through the copy untouched";
}

} // namespace
