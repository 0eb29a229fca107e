#include "engine/render/PostProcessing.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderCollector.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A camera object with the given extra components, through a template and the collector.
struct CameraWith {
    explicit CameraWith(const std::string& components) {
        engine::RegisterRenderComponents(world.engine->Components());
        // The comma is added only when there are extra components, to keep the JSON valid: an
        // empty string gives a list holding just the camera.
        world.WriteAsset("View.json", R"({"name": "View", "components": [{"type": "Camera"})" +
                                          (components.empty() ? "" : ", " + components) + "]}");
        // Null when the template is refused, which the tests for bad values rely on.
        object = world.OpenScene().Instantiate(world.engine->Templates().Get("View"));
    }
    engine::FrameEffects Effects() {
        // Runs a frame and collects afresh, so a component switched off since the last call is
        // seen.
        world.Frames(1);
        collector.Collect(*world.engine);
        return collector.ViewEffects();
    }
    testing_support::TestEngine world;
    engine::SceneRenderCollector collector;
    // Not owned; it points into the scene held by world and is valid only while that lives.
    engine::SceneObject* object = nullptr;
};

TEST(CameraEffects, ThePassesFollowTheLiveComponentsOnTheCamerasObject) {
    EXPECT_FALSE(CameraWith("").Effects().antiAliasing);
    EXPECT_FALSE(CameraWith("").Effects().postProcessing);

    CameraWith both(R"({"type": "AntiAliasing"}, {"type": "PostProcessing", "saturation": 0.5,
                        "vignette": {"intensity": 0.4}})");
    ASSERT_TRUE(both.object);
    engine::FrameEffects effects = both.Effects();
    EXPECT_TRUE(effects.antiAliasing);
    ASSERT_TRUE(effects.postProcessing);
    EXPECT_FLOAT_EQ(effects.postProcessing->grading.saturation, 0.5f);
    EXPECT_FLOAT_EQ(effects.postProcessing->vignette.intensity, 0.4f);
    EXPECT_EQ(effects.postProcessing->grading.gain, engine::ColorGrading{}.gain) << "keys left out keep their defaults";

    both.object->GetComponent<engine::PostProcessing>()->SetEnabled(false);
    EXPECT_FALSE(both.Effects().postProcessing);
    CameraWith off(R"({"type": "AntiAliasing", "enabled": false})");
    EXPECT_FALSE(off.Effects().antiAliasing);
}

// A component with one bad value, and the text its log line must contain.
struct BadLook {
    const char* component;
    const char* mentions;
};

class PostProcessingTemplate : public testing::TestWithParam<BadLook> {};

TEST_P(PostProcessingTemplate, RefusesOutOfRangeValuesWithALineNamingTheKey) {
    // Must come before the view, whose constructor instantiates the template and so triggers the
    // message.
    testing_support::LogCapture log;
    CameraWith view(GetParam().component);
    EXPECT_EQ(view.object, nullptr);
    std::string lines;
    for (const std::string& line : log.Lines()) lines += line + "\n";
    EXPECT_TRUE(log.Contains(GetParam().mentions)) << lines;
}

// The fragments begin with the key and its closing quote, so a message about another key does not
// match. Gamma has a single zero among valid channels, so one bad channel is enough to refuse the
// whole component.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostProcessingTemplate,
    testing::Values(BadLook{R"({"type": "PostProcessing", "gamma": [1, 0, 1]})", "gamma\" must be above 0"},
                    BadLook{R"({"type": "PostProcessing", "gain": [-1, 1, 1]})", "gain\" must be above 0"},
                    BadLook{R"({"type": "PostProcessing", "saturation": 9})", "saturation\" must be between"},
                    BadLook{R"({"type": "PostProcessing", "vignette": {"intensity": 1.5}})", "intensity\" must be between"},
                    BadLook{R"({"type": "PostProcessing", "vignette": {"smoothness": -0.1}})", "smoothness\" must be between"}));

} // namespace
