// A fast ball crossing a thin trigger between two steps is still reported; one passing close
// beside it never is.

#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "EventLog.h"
#include "engine/physics/Physics.h"

namespace {

using engine::BodyDef;
using engine::ContactKind;
using engine::PhysicsWorld;
using engine::ShapeDef;

constexpr float kBallRadius = 0.12f;
constexpr float kTriggerHalfWidth = 0.25f;
constexpr float kTriggerHalfThickness = 0.025f;  // 5 cm thick
// The ball overlaps the trigger while its centre is within 0.025 + 0.12 = 0.145 of y 0, a span of
// 0.29. At 10 m/s it moves 0.2 a step, so some step must end inside; at 25 m/s it moves 0.5 and
// can jump clear over.
constexpr float kStep = 0.02f;

struct Fall {
    float speed;  // m/s, straight down
    bool byHand;
};

void PrintTo(const Fall& fall, std::ostream* out) {
    *out << fall.speed << " m/s " << (fall.byHand ? "by hand" : "automatic");
}

class ThinTrigger : public testing::TestWithParam<Fall> {
protected:
    ThinTrigger() : world(engine::PhysicsSettings{{0, 0, 0}, kStep}) {
        BodyDef trigger;
        trigger.name = trigger.tag = "goal";
        trigger.type = engine::BodyType::Static;
        trigger.isTrigger = true;
        trigger.shape = ShapeDef::Box({kTriggerHalfWidth, kTriggerHalfThickness, kTriggerHalfWidth});
        world.CreateBody(trigger);

        BodyDef ball;
        ball.name = ball.tag = "ball";
        ball.shape = ShapeDef::Sphere(kBallRadius);
        ball.mass = 0.6f;
        ball.pose.position = {0, 5, 0};
        // The this-> is needed because the local definition hides the member handle.
        this->ball = world.CreateBody(ball);
        log.Listen(world);
    }

    // Drops the ball from just above the trigger (offset by `phase` within one step's travel)
    // until it is well below, and counts the trigger entries.
    int Entries(float x, float z, float phase) {
        const float speed = GetParam().speed;
        // The log keeps growing over the many drops of one test, so the result is taken as a
        // difference.
        const int before = log.Count(ContactKind::TriggerEntered, "goal", "ball");
        // Phase 0 starts at y 0.3 and phase 1 one step's travel higher, at 0.8 for 25 m/s, so
        // steps end at differing heights around the trigger. Either start is clear of the 0.145
        // reach.
        world.SetPose(ball, engine::Pose{{x, 0.3f + phase * speed * kStep, z}});
        world.SetVelocity(ball, {0, -speed, 0});
        while (world.GetPose(ball).position.y > -0.4f) {
            const bool stepped = GetParam().byHand ? world.StepByHand(kStep) : world.AutoStep();
            EXPECT_TRUE(stepped);
        }
        return log.Count(ContactKind::TriggerEntered, "goal", "ball") - before;
    }

    PhysicsWorld world;
    engine::BodyHandle ball;
    physics_test::EventLog log;
};

TEST_P(ThinTrigger, EveryCrossingIsReportedOnceAndNoPassBesideIsReported) {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> phase(0.0f, 1.0f);
    std::uniform_real_distribution<float> across(-kTriggerHalfWidth, kTriggerHalfWidth);
    const float beside = kTriggerHalfWidth + kBallRadius + 0.05f;  // 5 cm between the surfaces
    int missed = 0;
    int besideReported = 0;
    for (int i = 0; i < 200; ++i) {
        // Drawn into locals so that all three drops of a round share the phase and offset: one
        // through the trigger and two beside it, on alternating sides. The fixed seed repeats the
        // same sequence on each run.
        const float p = phase(random);
        const float along = across(random);
        if (Entries(across(random), along, p) != 1) ++missed;
        if (Entries(i % 2 ? beside : -beside, along, p) != 0) ++besideReported;
        if (Entries(along, i % 2 ? beside : -beside, p) != 0) ++besideReported;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(besideReported, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThinTrigger,
                         testing::Values(Fall{5, false}, Fall{10, false}, Fall{15, false}, Fall{20, false},
                                         Fall{25, false}, Fall{5, true}, Fall{15, true}, Fall{25, true}),
                         [](const testing::TestParamInfo<Fall>& info) {
                             // Case names allow only letters, digits and underscores, so the speed
                             // is cut to a whole number: 15 by hand gives 15MetresPerSecondByHand.
                             return std::to_string(static_cast<int>(info.param.speed)) + "MetresPerSecond" +
                                    (info.param.byHand ? "ByHand" : "Automatic");
                         });

}  // namespace
