/*
 * Checks the component that applies a quality level to a scene: which light group is active, the
 * shadow mode, the frame rate target, and the anti-aliasing and post-processing of the main
 * camera. The tests build a scene from a JSON template, hand the setter a player profile where the
 * saved anti-aliasing choice matters, and call its setup or switch methods. Results are read from
 * the scene objects, from DisplaySettings, and in places from the effects a collector gathers
 * after a frame. The last two tests cover templates with a missing camera and an unknown shadow
 * mode.
 */
#include "engine/render/AntiAliasing.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderCollector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "settings/QualityComponents.h"
#include "settings/QualitySetter.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The main camera with its anti-aliasing (on) and post-processing (off, as a designer might
// leave it), and a light group per quality level.
constexpr const char* kQualityTemplate = R"({
  "name": "Quality",
  "components": [{"type": "QualitySetter", "camera": "Main Camera",
                  "lowQuality": {"lightContainer": "Low Lights", "shadowQuality": "Disable", "targetFPS": 30},
                  "mediumQuality": {"lightContainer": "Medium Lights", "shadowQuality": "All", "targetFPS": 60}}],
  "children": [
    {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "AntiAliasing"},
                                           {"type": "PostProcessing", "enabled": false}]},
    {"name": "Low Lights", "components": [{"type": "Environment"}]},
    {"name": "Medium Lights", "components": [{"type": "Environment"}]}
  ]
})";

// Builds the full scene in its constructor: component types are registered first, then the
// template is written and instantiated. If that fails, setter stays null, so tests assert on it
// before calling Child or AntiAliasing, which dereference what they find without a check.
struct QualityScene {
    QualityScene() {
        engine::RegisterRenderComponents(world.engine->Components());
        RegisterQualityComponents(world.engine->Components());
        world.WriteAsset("Quality.json", kQualityTemplate);
        root = world.OpenScene().Instantiate(world.engine->Templates().Get("Quality"));
        setter = root ? root->GetComponent<QualitySetter>() : nullptr;
    }
    engine::SceneObject& Child(const char* name) const { return *root->Find(name); }
    engine::AntiAliasing& AntiAliasing() const { return *Child("Main Camera").GetComponent<engine::AntiAliasing>(); }
    // What the renderer would be asked for on the next frame.
    engine::FrameEffects NextFrameEffects() {
        // A frame runs before collecting, so the effects reflect the scene after the engine has
        // processed the latest switches.
        world.Frames(1);
        engine::SceneRenderCollector collector;
        collector.Collect(*world.engine);
        return collector.ViewEffects();
    }

    // The display is constructed before the engine and destroyed after it, so the settings exist
    // for as long as the engine does.
    engine::DisplaySettings display;
    testing_support::TestEngine world;
    engine::SceneObject* root = nullptr;
    QualitySetter* setter = nullptr;
};

// With nullopt the settings record is left unset, which is a different case from a record that
// says false. The setters are used rather than plain assignment because in Thrift's generated code
// they also mark an optional field as present.
profile::Profile WithAntialiasing(std::optional<bool> isOn) {
    profile::Profile player;
    if (isOn) {
        profile::SettingsData settings;
        settings.__set_isAntialiasingOn(*isOn);
        player.__set_settings(settings);
    }
    return player;
}

struct AntialiasingCase {
    const char* name;
    std::optional<bool> saved;   // none: the profile has no settings record
    bool expected;
};

class SetupQualityWithTheProfilesSetting : public testing::TestWithParam<AntialiasingCase> {};

// The template starts with anti-aliasing on and post-processing off, the reverse of what some
// cases expect. A setup that left the components as it found them would therefore fail.
TEST_P(SetupQualityWithTheProfilesSetting, StartsAtTheLowLevelWithAntiAliasingAsSavedAndPostProcessingOn) {
    QualityScene scene;
    ASSERT_TRUE(scene.setter);
    const profile::Profile player = WithAntialiasing(GetParam().saved);
    // SetupQuality takes no argument, so the profile has to be handed over before it is called.
    scene.setter->SetPlayerProfile(&player);
    scene.setter->SetupQuality();

    EXPECT_EQ(scene.setter->Quality(), Quality::Low);
    EXPECT_EQ(scene.AntiAliasing().Enabled(), GetParam().expected);
    ASSERT_TRUE(scene.setter->PostProcessor());
    EXPECT_TRUE(scene.setter->PostProcessor()->Enabled());
    EXPECT_TRUE(scene.Child("Low Lights").ActiveSelf());
    EXPECT_FALSE(scene.Child("Medium Lights").ActiveSelf());
    EXPECT_EQ(scene.display.TargetFrameRate(), 30);
    EXPECT_EQ(scene.display.Shadows(), engine::ShadowQuality::Disable);

    // The component flags alone do not prove that a frame uses them, so the same outcome is
    // checked again in what the collector passes on.
    const engine::FrameEffects effects = scene.NextFrameEffects();
    EXPECT_EQ(effects.antiAliasing, GetParam().expected);
    EXPECT_TRUE(effects.postProcessing.has_value());
}

INSTANTIATE_TEST_SUITE_P(Quality, SetupQualityWithTheProfilesSetting,
                         testing::Values(AntialiasingCase{"SavedOn", true, true}, AntialiasingCase{"SavedOff", false, false},
                                         AntialiasingCase{"NoSettingsRecord", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QualitySetter, QualityLevelsSwitchTheirLightsShadowsAndFrameRateTarget) {
    QualityScene scene;
    ASSERT_TRUE(scene.setter);
    const profile::Profile player = WithAntialiasing(true);
    scene.setter->SetPlayerProfile(&player);
    scene.setter->SetupQuality();

    scene.setter->SwitchToMediumLevel();
    EXPECT_EQ(scene.setter->Quality(), Quality::Medium);
    EXPECT_FALSE(scene.Child("Low Lights").ActiveSelf());
    EXPECT_TRUE(scene.Child("Medium Lights").ActiveSelf());
    EXPECT_EQ(scene.display.TargetFrameRate(), 60);
    EXPECT_EQ(scene.display.Shadows(), engine::ShadowQuality::All);
    // Anti-aliasing belongs to the player's saved choice and not to a level, so a change of level
    // must leave it on.
    EXPECT_TRUE(scene.AntiAliasing().Enabled());

    // Going back proves that the switch works in both directions: the low lights return and the
    // medium ones go off, so the two groups are not lit together.
    scene.setter->SwitchToLowLevel();
    EXPECT_TRUE(scene.Child("Low Lights").ActiveSelf());
    EXPECT_FALSE(scene.Child("Medium Lights").ActiveSelf());
    EXPECT_EQ(scene.display.TargetFrameRate(), 30);
}

TEST(QualitySetter, SetupAntialiasingSwitchesTheComponentAtOnceAndLeavesPostProcessingOn) {
    QualityScene scene;
    ASSERT_TRUE(scene.setter);
    const profile::Profile player = WithAntialiasing(false);
    scene.setter->SetPlayerProfile(&player);
    scene.setter->SetupQuality();

    // Starting from a saved false, the call must take effect without a second SetupQuality. Both
    // directions are tried, and post-processing has to stay on through each.
    scene.setter->SetupAntialiasing(true);
    EXPECT_TRUE(scene.AntiAliasing().Enabled());
    engine::FrameEffects effects = scene.NextFrameEffects();
    EXPECT_TRUE(effects.antiAliasing);
    EXPECT_TRUE(effects.postProcessing.has_value());

    scene.setter->SetupAntialiasing(false);
    EXPECT_FALSE(scene.AntiAliasing().Enabled());
    // The effects are a copy taken for one frame, so they are collected again after the switch.
    effects = scene.NextFrameEffects();
    EXPECT_FALSE(effects.antiAliasing);
    EXPECT_TRUE(effects.postProcessing.has_value());
}

TEST(QualitySetter, HandsOverTheSceneCameraOfItsMainCameraObject) {
    QualityScene scene;
    ASSERT_TRUE(scene.setter);
    // These compare pointers: the setter must return the components on the template's own camera
    // object, not equal ones from elsewhere.
    EXPECT_EQ(scene.setter->Camera(), scene.Child("Main Camera").GetComponent<engine::SceneCamera>());
    EXPECT_EQ(scene.setter->PostProcessor(), scene.Child("Main Camera").GetComponent<engine::PostProcessing>());
}

TEST(QualitySetter, WithoutItsCameraItSaysSoAndStillSwitchesLevels) {
    engine::DisplaySettings display;
    testing_support::TestEngine world;
    RegisterQualityComponents(world.engine->Components());
    world.WriteAsset("Bare.json", R"({"name": "Bare", "components": [{"type": "QualitySetter", "camera": "Nowhere",
        "mediumQuality": {"targetFPS": 45}}]})");
    // The capture starts before the template is instantiated, because the missing camera is
    // reported while the object is being built.
    testing_support::LogCapture log;
    engine::SceneObject* root = world.OpenScene().Instantiate(world.engine->Templates().Get("Bare"));
    ASSERT_TRUE(root);
    QualitySetter& setter = *root->GetComponent<QualitySetter>();
    EXPECT_TRUE(log.Contains("[QualitySetter] no camera at \"Nowhere\""));
    // No profile is set and there is no camera, so SetupAntialiasing has nothing to switch and
    // must simply return. The level still applies its frame rate target of 45, although its lights
    // and shadow mode are left out of the template.
    setter.SwitchToMediumLevel();
    setter.SetupAntialiasing(true);
    EXPECT_EQ(setter.Camera(), nullptr);
    EXPECT_EQ(display.TargetFrameRate(), 45);
}

TEST(QualitySetter, RefusesATemplateWithAnUnknownShadowMode) {
    testing_support::TestEngine world;
    RegisterQualityComponents(world.engine->Components());
    world.WriteAsset("Odd.json", R"({"name": "Odd", "components": [{"type": "QualitySetter",
        "lowQuality": {"shadowQuality": "Soft"}}]})");
    testing_support::LogCapture log;
    // One bad value refuses the whole template: the result is null, not an object with a default
    // shadow mode, and the log lists the accepted names.
    EXPECT_EQ(world.OpenScene().Instantiate(world.engine->Templates().Get("Odd")), nullptr);
    EXPECT_TRUE(log.Contains("must be Disable, HardOnly or All"));
}

} // namespace
