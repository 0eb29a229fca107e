// The cinematic camera from its template, with real physics on a fixed clock: the dolly camera
// drives the main camera while on, the ball entering the trigger slows time along the curves,
// and stopping gives normal time back.

#include "support/TextFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/CinematicSlowMotionTrigger.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingPointRules.h"
#include "support/TestEngine.h"

namespace {

using testing_support::ReadAsset;

constexpr glm::vec3 kBoard{0.0f, 3.0f, 0.0f};
// Four metres above the board, so a ball released here falls through the trigger that follows the
// board.
constexpr glm::vec3 kAboveBoard{0.0f, 7.0f, 0.0f};

// The match as the effect and its trigger see it. A throw counts as in flight from the start,
// because the trigger reports nothing while IsShooting() is false; a test clears the flag to get
// the aiming state.
class CinematicShootingMatch final : public RingPointMatch {
public:
    bool IsShooting() const override { return shooting; }
    int PerfectX() const override { return 0; }
    glm::vec4 LevelColor() const override { return glm::vec4(1.0f); }
    bool shooting = true;
};

struct CinematicFixture {
    // The component types are registered before the template is instantiated, since the template's
    // components are created by their registered names. If the effect can't be found, the
    // constructor returns early with `effect` null, so each test asserts on it before doing
    // anything else.
    CinematicFixture() {
        engine::RegisterPhysicsComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        test.WriteAsset("Cinematic/CinematicEffect.json", ReadAsset("Cinematic/CinematicEffect.json"));
        scene = &test.OpenScene("Cinematic");
        board = &scene->CreateObject("Board");
        board->GetTransform().SetPosition(kBoard);
        ball = &scene->CreateObject("Ball");
        ball->SetTag("ball");
        // Parked far to the side and kinematic, so the ball neither falls nor touches the trigger
        // until DropBall() moves it.
        ball->GetTransform().SetPosition({30.0f, 0.5f, 30.0f});
        ball->AddComponent<engine::RigidBody>().SetKinematic(true);
        ball->AddComponent<engine::Collider>().SetShape(engine::ShapeDef::Sphere(0.12f));
        camera = &scene->CreateObject("Main Camera").AddComponent<engine::SceneCamera>();
        engine::SceneObject* root = scene->Instantiate(test.engine->Templates().Get("Cinematic/CinematicEffect"));
        effect = root ? root->GetComponent<CinematicEffect>() : nullptr;
        if (!effect) return;
        // Where a ring point's camera stand would put it: behind the ball, facing the board.
        root->GetTransform().SetPose({0.0f, 2.3f, 7.2f}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        effect->SetMatch(&match);
        effect->SetMainCamera(camera);
        effect->SlowmotionTrigger()->Follow(board);
        // Counts crossings independently of the effect and stamps each with game time, so the
        // tests can work out where the slow-motion window begins and ends.
        crossingSeen = effect->SlowmotionTrigger()->OnTrigger.Subscribe([this] {
            ++crossings;
            lastCrossing = Time().GameTime();
        });
    }

    engine::Time& Time() const { return test.engine->GetTime(); }
    // Lets the ball fall through the trigger from above the board.
    void DropBall() {
        auto* body = ball->GetComponent<engine::RigidBody>();
        body->SetKinematic(true);
        body->SetPosition(kAboveBoard);
        body->SetKinematic(false);
    }
    void Frames(int count) { test.Frames(count); }
    // Plays the effect on the ball and drops it through the trigger: true once slow motion began.
    bool PlayIntoSlowMotion() {
        effect->SetActive(true);
        effect->Play(ball, false, true);
        DropBall();
        for (int i = 0; i < 200 && !effect->IsSlowMotion(); ++i) Frames(1);
        return effect->IsSlowMotion();
    }

    // Declared first and so destroyed last: the raw pointers below refer to objects in its scene.
    // The subscription, declared last, goes first, before the counters its callback writes to.
    testing_support::TestEngine test;
    engine::Scene* scene = nullptr;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* ball = nullptr;
    engine::SceneCamera* camera = nullptr;
    CinematicEffect* effect = nullptr;
    CinematicShootingMatch match;
    int crossings = 0;
    double lastCrossing = 0.0;
    engine::Subscription crossingSeen;
};

TEST(CinematicEffect, TheBallReachingTheBoardSlowsTimeAndThePhysicsStepAsTheCurvesSay) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    ASSERT_TRUE(f.PlayIntoSlowMotion());
    const double start = f.lastCrossing;
    const double window = f.effect->SlowMotionTime();
    double slowest = 1.0;
    while (f.Time().GameTime() < start + window + 0.1) {
        f.Frames(1);
        const auto p = static_cast<float>(std::clamp((f.Time().GameTime() - start) / window, 0.0, 1.0));
        ASSERT_NEAR(f.Time().TimeScale(), f.effect->TimeScaleCurve().Evaluate(p), 1e-6) << "at " << p;
        ASSERT_NEAR(f.Time().FixedDeltaTime(), f.effect->FixedTimeScaleCurve().Evaluate(p) * f.effect->FixedDeltaTimeNormal(), 1e-9);
        slowest = std::min(slowest, f.Time().TimeScale());
        ASSERT_LT(f.Time().FrameCount(), 2000) << "the window never ended";
    }
    EXPECT_LT(slowest, 0.5) << "the window slows time";
    EXPECT_NEAR(f.Time().TimeScale(), 1.0, 1e-6) << "the template's curve ends at normal speed";
}

// The window losing the focus in the middle of the slow motion: the ball hangs where it was and
// the slow motion waits; back in focus, both go on from there at the slow motion's own pace.
TEST(CinematicEffect, ASlowMotionAndTheBallInItWaitWhileTheWindowIsAway) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    ASSERT_TRUE(f.PlayIntoSlowMotion());
    f.Frames(10);
    const double scale = f.Time().TimeScale();
    ASSERT_LT(scale, 0.9) << "inside the slow part of the window";
    const glm::vec3 ball = f.ball->GetTransform().Position();
    const double gameTime = f.Time().GameTime();

    f.test.engine->SendApplicationFocus(false);
    f.Frames(120);
    EXPECT_EQ(f.ball->GetTransform().Position(), ball);
    EXPECT_EQ(f.Time().GameTime(), gameTime);
    EXPECT_EQ(f.Time().TimeScale(), scale);

    f.test.engine->SendApplicationFocus(true);
    f.Frames(1);
    EXPECT_NE(f.ball->GetTransform().Position(), ball) << "the ball flies on";
    EXPECT_NEAR(f.Time().DeltaTime(), scale * f.test.frameSeconds, 1e-9) << "at the slow motion's pace, not at 1";
    while (f.Time().GameTime() < f.lastCrossing + f.effect->SlowMotionTime() + 0.1) f.Frames(1);
    EXPECT_NEAR(f.Time().TimeScale(), 1.0, 1e-6) << "the window still ends";
}

TEST(CinematicEffect, ASecondCrossingInTheSamePlayDoesNotRestartTheSlowMotion) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    f.effect->SetActive(true);
    f.effect->Play(f.ball, false, true);
    f.DropBall();
    ASSERT_TRUE([&] { for (int i = 0; i < 200 && f.crossings == 0; ++i) f.Frames(1); return f.crossings == 1; }());
    const double start = f.lastCrossing;
    // Lets the first window get under way before the ball is dropped again.
    f.Frames(20);
    f.DropBall();
    ASSERT_TRUE([&] { for (int i = 0; i < 400 && f.crossings < 2; ++i) f.Frames(1); return f.crossings == 2; }());
    // Guards the premise: a second crossing after the window had ended would prove nothing about a
    // restart.
    ASSERT_LT(f.lastCrossing, start + f.effect->SlowMotionTime()) << "the second crossing falls inside the window";
    while (f.Time().GameTime() < start + f.effect->SlowMotionTime()) f.Frames(1);
    // One more frame, so the effect has updated with a game time past the end of the window.
    f.Frames(1);
    // Had the second crossing restarted the window, progress would be counted from that later
    // moment and would still be below 1 here.
    EXPECT_NEAR(f.Time().TimeScale(), f.effect->TimeScaleCurve().Evaluate(1.0f), 1e-6) << "the window ends where the first began it";
}

TEST(CinematicEffect, WithoutTheSlowMotionSwitchTheCameraTravelsButTimeNeverSlows) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    f.effect->SetActive(true);
    // The last argument switches the slow motion; the other tests pass true for it.
    f.effect->Play(f.ball, true, false);
    const glm::vec3 first = f.camera->GetTransform().Position();
    f.DropBall();
    for (int i = 0; i < 120; ++i) {
        f.Frames(1);
        // Compared exactly, in every frame: the scale must be left untouched, not merely end up
        // close to 1.
        ASSERT_EQ(f.Time().TimeScale(), 1.0);
        ASSERT_EQ(f.Time().FixedDeltaTime(), engine::Time::kDefaultFixedDeltaTime);
    }
    // Without this, a ball that missed the trigger would also leave time at normal speed and the
    // test would pass for the wrong reason.
    EXPECT_EQ(f.crossings, 1) << "the ball did cross";
    EXPECT_GT(f.effect->Dolly().position, 1.0f);
    EXPECT_GT(glm::distance(f.camera->GetTransform().Position(), first), 1.0f);
}

TEST(CinematicEffect, ABallThatIsNotThrownLeavesTheTriggerQuiet) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    // Set before the drop, so the ball passes through the trigger while IsShooting() is already
    // false.
    f.match.shooting = false;   // a prediction steps while the match still aims
    f.effect->SetActive(true);
    f.effect->Play(f.ball, false, true);
    f.DropBall();
    f.Frames(90);
    EXPECT_EQ(f.crossings, 0);
    EXPECT_FALSE(f.effect->IsSlowMotion());
    EXPECT_EQ(f.Time().TimeScale(), 1.0);
}

TEST(CinematicEffect, StoppingInsideTheWindowGivesNormalTimeAndTheNormalStepBack) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    ASSERT_TRUE(f.PlayIntoSlowMotion());
    f.Frames(15);
    ASSERT_LT(f.Time().TimeScale(), 0.9);
    ASSERT_LT(f.Time().FixedDeltaTime(), engine::Time::kDefaultFixedDeltaTime);
    f.effect->Stop(false);
    EXPECT_FALSE(f.effect->IsPlay());
    EXPECT_EQ(f.Time().TimeScale(), 1.0);
    EXPECT_EQ(f.Time().FixedDeltaTime(), engine::Time::kDefaultFixedDeltaTime);
    f.Frames(10);
    EXPECT_EQ(f.Time().TimeScale(), 1.0) << "nothing slows time after the stop";
}

TEST(CinematicEffect, OnlyWhileSwitchedOnDoesTheVirtualCameraDriveTheMainCamera) {
    CinematicFixture f;
    ASSERT_NE(f.effect, nullptr);
    f.effect->SetActive(true);
    f.effect->Play(f.ball, false, true);
    f.Frames(30);
    const engine::Transform& virtualCamera = f.effect->Camera()->GetTransform();
    EXPECT_LT(glm::distance(f.camera->GetTransform().Position(), virtualCamera.Position()), 1e-5f);
    // Compares the directions of the two cameras' z axes: a dot product above 0.9999 means they
    // are less than about 0.8 degrees apart.
    EXPECT_GT(glm::dot(f.camera->GetTransform().Rotation() * glm::vec3(0, 0, 1), virtualCamera.Rotation() * glm::vec3(0, 0, 1)), 0.9999f);

    f.effect->SetActive(false);
    const glm::vec3 stand{0.0f, 2.3f, 7.2f};
    // Placed by hand after the switch-off; an effect still driving the camera would pull it away
    // during the next 30 frames.
    f.camera->GetTransform().SetPosition(stand);
    f.Frames(30);
    EXPECT_LT(glm::distance(f.camera->GetTransform().Position(), stand), 1e-6f);
}

}  // namespace
