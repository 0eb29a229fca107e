// A ring point built from its street template, with real physics on a fixed clock: scripted
// throws end as graded goals or misses on the real channel, and the same throws stepped by hand
// give the same grades as a prediction that scores nothing.

#include "support/TextFiles.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPoint.h"
#include "support/TestEngine.h"

namespace {

using testing_support::ReadAsset;

using engine::RigidBody;
using engine::SceneObject;

constexpr float kStep = 0.02f;
constexpr glm::vec3 kHoop{0.0f, 3.05f, 0.0f};
constexpr glm::vec3 kStand{0.0f, 1.6f, 4.5f};
constexpr glm::vec3 kParked{20.0f, 10.0f, 20.0f};  // out of every volume of the station

// The match as the controller will be: always shooting, counting the perfect series.
class SeriesMatch final : public RingPointMatch {
public:
    int perfectX = 0;
    bool IsShooting() const override { return true; }
    int PerfectX() const override { return perfectX; }
    glm::vec4 LevelColor() const override { return {0.2f, 0.6f, 0.9f, 1.0f}; }
};

enum class Thrown { BallInPlay, TaggedCopy, UntaggedCopy };

// One scripted throw. With `dropInAfter` set, the ball is parked at its first contact with the
// hoop or board and dropped cleanly into the hoop that many seconds later, so the time between
// the first touch and the goal is what the case says.
struct Throw {
    const char* name;
    glm::vec3 from;
    glm::vec3 velocity;
    std::optional<float> dropInAfter;
    Thrown thrown = Thrown::BallInPlay;
    bool netOff = false;  // the net would catch a ball coming up from below
    std::optional<GoalType> goal;  // the real grade; none for no goal
    bool fail = false;
    std::optional<GoalType> predicted;  // the pre-compute grade; none for a predicted miss
};

void PrintTo(const Throw& t, std::ostream* out) { *out << t.name; }

struct RingPointFixture {
    testing_support::TestEngine test{kStep};
    engine::Scene& scene = test.OpenScene("Street");
    engine::PhysicsScene& physics = *engine::PhysicsScene::Of(scene);
    SeriesMatch match;
    SceneObject* station = nullptr;
    RingPoint* ringPoint = nullptr;
    SceneObject* ball = nullptr;
    SceneObject* copy = nullptr;
    GameObjectPool* pool = nullptr;
    std::vector<Goal> goals;
    int fails = 0;
    std::vector<engine::Subscription> subscriptions;

    RingPointFixture() {
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        test.WriteAsset("Rings/RingPoint.json", ReadAsset("Rings/RingPoint.json"));
        test.WriteAsset("Rings/RingDestroyVFX.json", ReadAsset("Rings/RingDestroyVFX.json"));
        pool = &scene.CreateObject("Pool").AddComponent<GameObjectPool>();

        SceneObject& floor = scene.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::Collider>().SetShape(engine::ShapeDef::Box({30, 0.5f, 30}));

        station = scene.Instantiate(test.engine->Templates().Get("Rings/RingPoint"));
        ball = &AddBall("Ball", kStand);
        copy = &AddBall("Copy", kParked);
        if (!station) return;
        ringPoint = station->GetComponent<RingPoint>();
        ringPoint->SetMatch(&match, RingPointRules{});
        Prepare();
    }

    SceneObject& AddBall(std::string name, glm::vec3 at) {
        SceneObject& object = scene.CreateObject(std::move(name));
        object.SetTag("ball");
        object.GetTransform().SetPosition(at);
        auto& body = object.AddComponent<RigidBody>();
        body.SetMass(0.6f);
        body.SetDrag(0.0f);
        auto& collider = object.AddComponent<engine::Collider>();
        collider.SetShape(engine::ShapeDef::Sphere(0.12f));
        collider.SetMaterial(0.7f, 0.5f);
        return object;
    }

    // What the controller does when it sets the station up for a throw.
    void Prepare() {
        ringPoint->FullReset();
        subscriptions.clear();
        subscriptions.push_back(ringPoint->OnGoal().Subscribe([this](const Goal& goal) {
            goals.push_back(goal);
            match.perfectX = goal.goalType == GoalType::Perfect ? match.perfectX + 1 : 0;
        }));
        subscriptions.push_back(ringPoint->OnFail().Subscribe([this] { ++fails; }));
        ringPoint->LinkBallCollision(*ball->GetComponent<engine::Collider>());
    }

    static void Place(SceneObject& object, glm::vec3 at, glm::vec3 velocity, bool gravity = true) {
        RigidBody& body = *object.GetComponent<RigidBody>();
        body.SetUseGravity(gravity);
        body.SetPosition(at);
        body.SetRotation(glm::quat(1, 0, 0, 0));
        body.SetVelocity(velocity);
        body.SetAngularVelocity(glm::vec3(0.0f));
    }

    // Runs one throw for up to `steps` steps; `step` advances the world by kStep (false stops).
    template <class StepFn>
    void Script(const Throw& t, SceneObject& thrown, int steps, StepFn step) {
        enum class Phase { Flying, Parked, Dropped } phase = Phase::Flying;
        int parkedAt = 0;
        Place(thrown, t.from, t.velocity);
        for (int i = 0; i < steps; ++i) {
            if (t.dropInAfter && phase == Phase::Flying && ringPoint->IsDirty()) {
                Place(thrown, kParked, glm::vec3(0.0f), false);
                phase = Phase::Parked;
                parkedAt = i;
            }
            if (phase == Phase::Parked && (i - parkedAt) * kStep >= *t.dropInAfter - 1e-4f) {
                Place(thrown, kHoop + glm::vec3(0, 0.2f, 0), {0, -6.0f, 0});
                phase = Phase::Dropped;
            }
            if (!step()) return;
        }
    }

    SceneObject& Thrower(const Throw& t) {
        if (t.thrown == Thrown::BallInPlay) return *ball;
        Place(*ball, kParked, glm::vec3(0.0f), false);  // the ball in play waits out of the way
        if (t.thrown == Thrown::UntaggedCopy) copy->SetTag("");
        return *copy;
    }
};

class ScriptedThrows : public testing::TestWithParam<Throw> {};

TEST_P(ScriptedThrows, EndAsTheirGradeOrMissOnTheRealChannel) {
    const Throw& t = GetParam();
    RingPointFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    if (t.netOff) f.ringPoint->RingNet()->ClearBalls();
    f.Script(t, f.Thrower(t), 150, [&] {
        f.test.Frames(1);
        return true;
    });
    if (t.goal) {
        ASSERT_EQ(f.goals.size(), 1u);
        EXPECT_EQ(f.goals[0].goalType, *t.goal);
        EXPECT_EQ(f.goals[0].ballType, profile::BallType::Ball01_Starter);
    } else {
        EXPECT_TRUE(f.goals.empty());
    }
    // A goal's ball then falls into the ground volume: no fail after a goal.
    EXPECT_EQ(f.fails, t.fail ? 1 : 0);
    EXPECT_FALSE(RingPoint::PreComputedGoal.has_value());
}

TEST_P(ScriptedThrows, GiveTheSameGradeAsAPredictionWhenSteppedByHandAndScoreNothing) {
    const Throw& t = GetParam();
    RingPointFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    f.ringPoint->Reset(true, false);
    f.ringPoint->isPreComputing = true;
    SceneObject& thrown = f.Thrower(t);
    f.physics.SetAutoSimulation(false);
    f.Script(t, thrown, 150, [&] {
        if (!f.physics.StepByHand(kStep)) return false;
        f.ringPoint->simulationTime += kStep;
        return !RingPoint::PreComputedGoal.has_value();
    });
    f.physics.SetAutoSimulation(true);
    f.ringPoint->isPreComputing = false;
    EXPECT_EQ(RingPoint::PreComputedGoal, t.predicted);
    EXPECT_TRUE(f.goals.empty());
    EXPECT_EQ(f.fails, 0);
    EXPECT_FALSE(f.ringPoint->IsComplete());
    RingPoint::PreComputedGoal.reset();
}

// Flight from the stand to the hoop centre in 1.3 s without drag (4.5 m ahead, 1.45 m up),
// steep enough to drop through the rim untouched.
constexpr float kSwishTime = 1.3f;
constexpr glm::vec3 kSwish{0.0f, (1.45f + 0.5f * 9.81f * kSwishTime * kSwishTime) / kSwishTime, -4.5f / kSwishTime};
constexpr glm::vec3 kOverRim{0.0f, 3.05f + 0.45f, 0.23f};    // above the rim's front, falling onto it
constexpr glm::vec3 kAtBoard{0.5f, 3.45f, 0.1f};             // beside the hoop, flying into the board

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedThrows,
    testing::Values(
        Throw{"CleanSwish", kStand, kSwish, {}, Thrown::BallInPlay, false, GoalType::Perfect, false, GoalType::Perfect},
        Throw{"RimThenInAtOnce", kOverRim, {0, -1, 0}, 0.0f, Thrown::BallInPlay, false, GoalType::Perfect, false,
              GoalType::Perfect},
        Throw{"RimThenInHalfASecondLater", kOverRim, {0, -1, 0}, 0.5f, Thrown::BallInPlay, false, GoalType::Bouncing,
              false, GoalType::Bouncing},
        Throw{"RimThenInASecondLater", kOverRim, {0, -1, 0}, 1.0f, Thrown::BallInPlay, false, GoalType::Lucky, false,
              GoalType::Lucky},
        Throw{"BoardFirstThenInAtOnce", kAtBoard, {0, 0, -4}, 0.0f, Thrown::BallInPlay, false, GoalType::Bouncing,
              false, GoalType::Bouncing},
        Throw{"ShortThrow", kStand, {0, 3, -2}, {}, Thrown::BallInPlay, false, {}, true, {}},
        Throw{"OverTheBoard", kStand, {0, 9, -7}, {}, Thrown::BallInPlay, false, {}, true, {}},
        Throw{"UpFromUnderTheHoop", kHoop - glm::vec3(0, 0.4f, 0), {0, 4.5f, 0}, {}, Thrown::BallInPlay, true, {}, true,
              {}},
        // The trajectory ball keeps its tag: it predicts, but never scores for real.
        Throw{"SwishOfATaggedBallNotInPlay", kStand, kSwish, {}, Thrown::TaggedCopy, false, {}, false,
              GoalType::Perfect},
        Throw{"SwishOfAnUntaggedCopy", kStand, kSwish, {}, Thrown::UntaggedCopy, false, {}, false, {}}),
    [](const testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

TEST(RingPoint, TheThirdPerfectInARowBlowsTheBoardUpAndAResetBringsItBack) {
    RingPointFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    SceneObject& board = f.ringPoint->GetRingBoard()->Object();
    const Throw swish{"CleanSwish", kStand, kSwish, {}, Thrown::BallInPlay, false, {}, false, {}};
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_TRUE(board.ActiveSelf()) << "shot " << shot;
        f.ringPoint->Reset(true, false);
        f.Script(swish, *f.ball, 110, [&] {
            f.test.Frames(1);
            return true;
        });
    }
    ASSERT_EQ(f.goals.size(), 3u);
    EXPECT_FALSE(board.ActiveSelf());
    ASSERT_EQ(f.pool->Object().ChildCount(), 1u);
    EXPECT_TRUE(f.pool->Object().Child(0).ActiveSelf());
    f.ringPoint->Reset(true, false);
    EXPECT_TRUE(board.ActiveSelf());
}

TEST(RingPoint, AGoalColoursTheHousesOverTheColouringTimeAndAFullResetTakesItBack) {
    RingPointFixture f;
    ASSERT_NE(f.ringPoint, nullptr);
    ASSERT_FALSE(f.ringPoint->Houses().empty());
    const HouseColorize& house = *f.ringPoint->Houses().front().Get();
    f.Script(Throw{"CleanSwish", kStand, kSwish, {}, Thrown::BallInPlay, false, {}, false, {}}, *f.ball, 90, [&] {
        f.test.Frames(1);
        return f.goals.empty();
    });
    ASSERT_EQ(f.goals.size(), 1u);
    EXPECT_EQ(house.Color2(), f.match.LevelColor());
    f.test.Frames(26);  // half the colouring time
    EXPECT_NEAR(house.Step(), 0.5f, 0.05f);
    f.test.Frames(30);
    EXPECT_GT(house.Step(), 0.9f);
    f.Prepare();
    f.test.Frames(1);
    EXPECT_NEAR(house.Step(), 0.99996f, 1e-6f);
}

}  // namespace
