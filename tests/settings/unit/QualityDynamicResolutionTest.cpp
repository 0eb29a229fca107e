/*
 * Runs a component that lowers the render resolution when frames are slow and raises it again when
 * they are fast. The fixture sets a fixed frame time, runs whole seconds of frames and then reads
 * the outcome from three places: the "resizing to" lines in the log, the DisplaySettings, and the
 * values the component shares across scenes. Those shared values outlive a scene, which is what
 * lets a size worked out in one scene take effect in the next, and why they are reset around each
 * test.
 */
#include "engine/render/DisplaySettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "settings/DynamicResolution.h"
#include "settings/QualityComponents.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A phone-shaped screen, and the run's shared values forgotten before and after each test.
class DynamicResolutionTest : public testing::Test {
protected:
    DynamicResolutionTest() { DynamicResolution::ResetShared(); }
    ~DynamicResolutionTest() override { DynamicResolution::ResetShared(); }

    // A scene holding one DynamicResolution set up by `configure` before its first frame; it
    // replaces the scenes open before.
    DynamicResolution& Open(const std::string& name, const std::function<void(DynamicResolution&)>& configure) {
        // The named scene is registered with an empty builder, so the component is its only
        // content. The returned reference belongs to that scene and should not be used after the
        // next Open.
        world.engine->Scenes().Registry().RegisterNamed(name, [](engine::Scene&) {});
        engine::Scene& scene = *world.engine->Scenes().LoadScene(name, engine::LoadSceneMode::Single);
        DynamicResolution& component = scene.CreateObject("Resolution").AddComponent<DynamicResolution>();
        // Text is off unless a test asks for it: configure runs after this line and can turn it
        // back on.
        component.EnableText = false;
        configure(component);
        return component;
    }
    void RunSeconds(double seconds, double framesPerSecond) {
        world.frameSeconds = 1.0 / framesPerSecond;
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one. For example, 12 seconds at 20 FPS is 240 frames.
        world.Frames(static_cast<int>(seconds * framesPerSecond + 0.5));
    }
    std::vector<std::string> Resizes() const {
        std::vector<std::string> sizes;
        for (const std::string& line : log.Lines())
            if (line.rfind("resizing to ", 0) == 0) sizes.push_back(line.substr(12));
        return sizes;
    }

    // Declared before the engine, so it is constructed first and destroyed after it.
    engine::DisplaySettings display{{1080, 1920}};
    testing_support::TestEngine world;
    testing_support::LogCapture log;
};

TEST_F(DynamicResolutionTest, SlowFramesLowerTheSizeInStepsDownToTheFloorAndFastFramesRaiseItBack) {
    Open("Street", [](DynamicResolution& r) {
        r.OnlyOnSceneChange = false;   // resize at every refresh
        r.InvokeRecursively = -1;
        r.BasedOnSceneAvg = false;     // the last half second decides, so the change of pace shows at once
    });
    RunSeconds(12.0, 20.0);
    // After the first step each size is 0.92 of the last with fractions dropped: 885 to 814, then
    // 814 to 748. Another such step would give 688, so the last one stops at the floor of
    // 745x1324.
    const std::vector<std::string> lowered{"885x1574", "814x1448", "748x1332", "745x1324"};
    EXPECT_EQ(Resizes(), lowered);
    EXPECT_EQ(display.Resolution(), glm::ivec2(745, 1324));
    EXPECT_NEAR(display.RenderScale(), 1324.0f / 1920.0f, 1e-3f);
    EXPECT_EQ(display.ScreenSize(), glm::ivec2(1080, 1920)) << "the screen keeps its size";

    RunSeconds(12.0, 60.0);
    std::vector<std::string> restored = lowered;
    // Going up, each size is a tenth more than the last: 745 to 819, 900 and 990. The next would
    // be 1089, so it is held at the original 1080.
    for (const char* size : {"819x1456", "900x1601", "990x1761", "1080x1920"}) restored.push_back(size);
    EXPECT_EQ(Resizes(), restored);
    EXPECT_FLOAT_EQ(display.RenderScale(), 1.0f);
}

TEST_F(DynamicResolutionTest, ARateBetweenTheLimitsChangesNothing) {
    Open("Street", [](DynamicResolution& r) {
        r.OnlyOnSceneChange = false;
        r.InvokeRecursively = -1;
    });
    RunSeconds(8.0, 40.0);
    EXPECT_TRUE(Resizes().empty());
    EXPECT_EQ(display.Resolution(), glm::ivec2(1080, 1920));
    EXPECT_TRUE(DynamicResolution::Shared().resized) << "a refresh counts as a resize even without a change";
}

TEST_F(DynamicResolutionTest, ByDefaultTheLowerSizeTakesEffectWhenTheNextSceneStarts) {
    Open("Street", [](DynamicResolution&) {});
    RunSeconds(6.0, 20.0);
    // The slow frames have already produced a smaller size, but it is only kept in the shared
    // values while this scene runs. The first frame of the next scene applies it.
    EXPECT_TRUE(Resizes().empty());
    EXPECT_EQ(DynamicResolution::Shared().currentwidth, 885);
    EXPECT_EQ(DynamicResolution::Shared().currentheight, 1574);
    EXPECT_FLOAT_EQ(display.RenderScale(), 1.0f);

    Open("Next street", [](DynamicResolution&) {});
    world.Frames(1);
    EXPECT_EQ(Resizes(), std::vector<std::string>{"885x1574"});
    EXPECT_NEAR(display.RenderScale(), 1574.0f / 1920.0f, 1e-3f);
}

TEST_F(DynamicResolutionTest, AStartingRatioScalesTheFirstSceneOnly) {
    Open("Street", [](DynamicResolution& r) { r.StartingRatioOverride = 0.5f; });
    world.Frames(1);
    EXPECT_EQ(Resizes(), std::vector<std::string>{"540x960"});
    Open("Next street", [](DynamicResolution& r) { r.StartingRatioOverride = 0.5f; });
    world.Frames(1);
    // The second scene applies the size the run holds, not half of it again.
    EXPECT_EQ(Resizes(), (std::vector<std::string>{"540x960", "1080x1920"}));
}

TEST_F(DynamicResolutionTest, TheOverlayShowsTheRatesAndSizes) {
    DynamicResolution& resolution = Open("Street", [](DynamicResolution& r) { r.EnableText = true; });
    // The first half second counts the frame it started on too (20 FPS); the second is exact.
    RunSeconds(1.125, 16.0);
    EXPECT_EQ(resolution.OverlayText(),
              "16 FPS - 16 Avg FPS\nResolution at next refresh: 1080x1920\nOriginal resolution: 1080x1920\n"
              "Current res and modifier: 1080x1920 * 1\nMode: only at scene change 1 times\n      based on scene average");
    resolution.EnableText = false;
    world.Frames(1);
    EXPECT_EQ(resolution.OverlayText(), "");
}

TEST_F(DynamicResolutionTest, SwitchedOffInItsTemplateItsObjectStaysInactiveAndNothingChanges) {
    // Open adds the component by its C++ type, but here a template names it, so it has to be
    // registered first.
    RegisterQualityComponents(world.engine->Components());
    world.WriteAsset("Resolution.json", R"({"name": "Resolution", "components": [{"type": "DynamicResolution",
        "DisableResolutionChangesAndEvaluation": true, "StartingRatioOverride": 0.5, "EnableText": false}]})");
    engine::SceneObject* object = world.OpenScene().Instantiate(world.engine->Templates().Get("Resolution"));
    ASSERT_TRUE(object);
    // Ten frames a second and a starting ratio of 0.5 would each call for a smaller size, so an
    // unchanged display shows that the switch overrides both.
    RunSeconds(5.0, 10.0);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(Resizes().empty());
    EXPECT_FLOAT_EQ(display.RenderScale(), 1.0f);
}

} // namespace
