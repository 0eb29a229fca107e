#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/GameTimer.h"
#include "core/Initialize.h"
#include "engine/scene/Scene.h"
#include "services/Ads.h"
#include "services/LogOnlyLeaderBoard.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::TestEngine;

// Ads whose initialisation takes a few frames.
class SlowAds final : public IAds {
public:
    int initFrames = 3;
    bool initialised = false;
    engine::Routine InitAsync() override {
        // Each co_await gives up one frame, so with the default of 3 the flag below is set only
        // when the routine resumes for the third time.
        for (int i = 0; i < initFrames; ++i) co_await engine::NextFrame();
        initialised = true;
    }
    void Init() override {}
    bool IsVideoADSAvailable(ADSType) override { return false; }
    // Answers at once with Failed, so a caller waiting for the delegate is not left hanging.
    void Show(ADSType, ADSShowDelegate onShow) override { onShow(ADSShowResult::Failed); }
    bool IsInterstitialAvailable(ADSInterstitialType) override { return false; }
    void ShowOrSkipInterstitial(ADSInterstitialType) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
};

// Marks the game scene; notes whether the ads were ready when it woke.
class GameMarker : public engine::Component {
public:
    // Static because the scene builder creates the marker without handing it anything; the fixture
    // sets both fields before each test. A null pointer counts as not ready.
    inline static const SlowAds* ads = nullptr;
    inline static bool adsWereReady = false;
    void Awake() override { adsWereReady = ads && ads->initialised; }
};

class Boot : public testing::Test {
protected:
    Boot() {
        GameMarker::ads = &ads;
        GameMarker::adsWereReady = false;
        auto& registry = test.engine->Scenes().Registry();
        // The builder captures the fixture and reads `templates` when the scene is loaded, so a
        // test must fill that list before LoadScene(0).
        registry.Register(0, "Boot", [this](engine::Scene& scene) {
            auto& boot = scene.CreateObject("Initialize").AddComponent<Initialize>();
            boot.spawnedGameObjects = templates;
            boot.Connect(Configs{}, &leaderBoard, &ads);
            initialize = &boot;
        });
        registry.Register(1, "Game", [](engine::Scene& scene) { scene.CreateObject("Game").AddComponent<GameMarker>(); });
    }
    // A builder template that counts its live instances.
    engine::TemplatePtr WarmUp(const std::string& name) {
        // The builder adds nothing; an instance is recognised by its name alone, which is what
        // Count looks for.
        test.engine->Templates().Register(name, [](engine::SceneObject&) {});
        return test.engine->Templates().Get(name);
    }
    // Looks only at root objects of the boot scene, and gives 0 once that scene has closed.
    int Count(const std::string& name) const {
        engine::Scene* scene = test.engine->Scenes().FindScene("Boot");
        int count = 0;
        if (scene)
            for (std::size_t i = 0; i < scene->RootCount(); ++i) count += scene->Root(i).Name() == name;
        return count;
    }

    TestEngine test;
    SlowAds ads;
    LogOnlyLeaderBoard leaderBoard;
    std::vector<engine::TemplatePtr> templates;
    // Set by the boot scene's builder and valid only while that scene is open.
    Initialize* initialize = nullptr;
};

TEST_F(Boot, LoadsTheGameSceneBehindAProgressValueAndClosesItself) {
    templates = {WarmUp("Ball"), WarmUp("Hoop"), WarmUp("Net")};
    test.engine->Scenes().LoadScene(0);
    std::vector<float> progress;
    std::vector<std::string> warm;
    for (int frame = 0; frame < 12 && test.engine->Scenes().FindScene("Boot"); ++frame) {
        test.Frames(1);
        // The frame just run may have closed the boot scene and destroyed the component, so this
        // check comes before `initialize` is used again.
        if (!test.engine->Scenes().FindScene("Boot")) break;
        progress.push_back(initialize->Progress());
        warm.push_back(std::to_string(Count("Ball")) + std::to_string(Count("Hoop")) + std::to_string(Count("Net")));
    }
    // Frame 1 requests the load (0); frame 2 finds it built (0.9 >= 0.8) and warms up the first
    // template; each template lives one frame; the ads start on frame 5 and wait three frames;
    // frame 9 activates the game scene and closes the boot scene.
    EXPECT_THAT(progress, testing::Pointwise(testing::FloatEq(), std::vector<float>{0.0f, 0.8f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    // The digits are the live counts of Ball, Hoop and Net: "100" is the ball alone. No frame
    // shows two templates together, so each is removed by the time the next appears.
    EXPECT_EQ(warm, (std::vector<std::string>{"000", "100", "010", "001", "000", "000", "000", "000"}));
    ASSERT_NE(test.engine->Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(test.engine->Scenes().ActiveScene()->Name(), "Game");
    EXPECT_TRUE(GameMarker::adsWereReady);   // the game scene waited for the ads
    EXPECT_EQ(test.engine->Scenes().SceneCount(), 1u);
}

TEST_F(Boot, WithASingleWarmUpTemplateTheProgressIsCompleteNotUndefined) {
    templates = {WarmUp("Ball")};
    test.engine->Scenes().LoadScene(0);
    test.Frames(2);
    EXPECT_FALSE(std::isnan(initialize->Progress()));
    // Three templates raise the progress through 0.8, 0.9 and 1.0, in steps over the two gaps
    // between them. A single template has no gap to divide by, so it must go straight to 1.0 on
    // the second frame.
    EXPECT_FLOAT_EQ(initialize->Progress(), 1.0f);
}

TEST_F(Boot, AnUnknownGameSceneLeavesTheBootSceneOpenWithALogLine) {
    testing_support::LogCapture log;
    test.engine->Scenes().Registry().Register(5, "Other", [](engine::Scene&) {});
    test.engine->Scenes().LoadScene(0);
    // Changed after the boot scene is built but before its first frame, which is when the load is
    // requested.
    initialize->gameSceneBuildIndex = 9;
    test.Frames(10);
    EXPECT_EQ(test.engine->Scenes().ActiveScene()->Name(), "Boot");
    // One line after ten frames: the failed load is reported once and not tried again every frame.
    EXPECT_EQ(log.Count("no scene has build index 9"), 1u) << log.Text();
}

// The program's own scenes, from the real assets folder.
TEST(GameScenes, TheProgramBootsIntoTheGameSceneWithItsTimer) {
    testing_support::LogCapture log;
    testing_support::HeadlessGame program;
    program.Open("Boot");
    program.Frames(10);
    engine::Engine& engine = program.Engine();
    ASSERT_NE(engine.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Game");
    EXPECT_EQ(engine.Scenes().SceneCount(), 1u);
    EXPECT_NE(engine.Scenes().FindObjectOfType<GameTimer>(), nullptr);
    EXPECT_FALSE(log.Contains("[Templates]")) << log.Text();
    EXPECT_TRUE(log.Contains("[LeaderBoardController] InitAsync")) << log.Text();
    EXPECT_TRUE(log.Contains("[ADSController] InitAsync")) << log.Text();
}

} // namespace
