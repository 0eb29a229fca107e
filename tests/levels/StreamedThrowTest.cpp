// A real throw on a streamed street: the ball flies from a station's stand under Bullet physics
// and is graded through the station's own triggers, wherever the streamer placed the segment.

#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/Goal.h"
#include "gameplay/RingPointRules.h"
#include "StreetFixture.h"

namespace {

using levels_test::ScoreRing;
using levels_test::Street;

class AlwaysShooting final : public RingPointMatch {
public:
    bool IsShooting() const override { return true; }
    int PerfectX() const override { return 0; }
    glm::vec4 LevelColor() const override { return {1, 0.5f, 0.2f, 1}; }
};

TEST(StreamedThrow, ASwishFromTheStandOfAStreamedStationIsAPerfectGoal) {
    Street street;
    street.frameSeconds = 0.02;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(23));
    ASSERT_NE(level, nullptr);
    for (int ring = 0; ring < 8; ++ring) ScoreRing(*level, ring);   // a recycled segment is out now
    RingPoint* station = level->GetRingByIndex(9);
    ASSERT_NE(station, nullptr);
    ASSERT_NE(station->GetRing(), nullptr);

    engine::SceneObject& ball = street.scene->CreateObject("Ball");
    ball.SetTag("ball");
    auto& body = ball.AddComponent<engine::RigidBody>();
    body.SetMass(0.6f);
    body.SetDrag(0.0f);
    auto& collider = ball.AddComponent<engine::Collider>();
    collider.SetShape(engine::ShapeDef::Sphere(0.12f));
    collider.SetMaterial(0.7f, 0.5f);

    AlwaysShooting match;
    std::vector<Goal> goals;
    station->SetMatch(&match, RingPointRules{});
    station->FullReset();
    auto subscription = station->OnGoal().Subscribe([&](const Goal& goal) { goals.push_back(goal); });
    station->LinkBallCollision(collider);
    street.Frames(1);

    // 1.3 s of flight from the stand to the hoop's centre, steep enough to drop in untouched.
    const glm::vec3 from = station->BallStand()->GetTransform().Position();
    const glm::vec3 delta = station->GetRing()->Object().GetTransform().Position() - from;
    constexpr float t = 1.3f;
    const glm::vec3 velocity{delta.x / t, (delta.y + 0.5f * 9.81f * t * t) / t, delta.z / t};
    body.SetPosition(from);
    body.SetVelocity(velocity);
    for (int i = 0; i < 120 && goals.empty(); ++i) street.Frames(1);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].goalType, GoalType::Perfect);
}

}  // namespace
