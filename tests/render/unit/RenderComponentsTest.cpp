#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderJson.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/SceneRenderCollector.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>


namespace {

using testing_support::TestEngine;

class RenderComponents : public testing::Test {
protected:
    // Registration comes first because the "type" strings in the templates are looked up among the
    // engine's registered components.
    RenderComponents() { engine::RegisterRenderComponents(world.engine->Components()); }

    // The result can be null when the template was refused, so callers assert on it before going
    // on.
    engine::SceneObject* Spawn(const std::string& path) {
        return world.OpenScene().Instantiate(world.engine->Templates().Get(path));
    }
    // The returned reference belongs to the fixture's collector. Read it before collecting again,
    // and collect after the frames or changes under test, since the scene shows the state at the
    // time of the call.
    const engine::RenderScene& Collect() {
        collector.Collect(*world.engine);
        return collector.Scene();
    }

    // Members are destroyed in reverse order, so the collector goes before the engine it gathered
    // from. Keep this order: a collected scene refers to lines, particles and trails by pointer.
    TestEngine world;
    engine::SceneRenderCollector collector;
};

// One template with an object for each kind of render data. The object names matter, because tests
// find "Crate", "Score" and "Camera" by them. Colours appear both as hex strings and as number
// lists, so both forms are parsed.
constexpr const char* kEverything = R"({
  "name": "Corner",
  "children": [
    {"name": "Camera", "position": [0, 2, 10],
     "components": [{"type": "Camera", "fovYDegrees": 50, "lookAt": [0, 2, 0]}]},
    {"name": "Look", "components": [{"type": "Environment", "fog": {"mode": "Linear", "color": "#FFDDCC", "start": 5, "end": 50}}]},
    {"name": "Crate", "position": [1, 0.5, 0],
     "components": [{"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, 1, 1]},
                     "material": {"_Color": "#FF8000", "_Color2": [0, 0, 1], "_Step": 0.25, "mode": "StepFill"}}]},
    {"name": "Aim", "position": [0, 1, 0],
     "components": [{"type": "LineRenderer", "points": [[0, 0, 0], [0, 1, -1]], "width": 0.1}]},
    {"name": "Spark", "components": [{"type": "ParticleEmitter", "particles": {"preset": "Sparks", "looping": true},
                                      "seed": 3, "prewarm": 0.2}]},
    {"name": "Ball", "position": [0, 3, 0],
     "components": [{"type": "TrailRenderer", "trail": {"lifetime": 1, "width": 0.2}},
                    {"type": "Oscillator", "amplitude": [1, 0, 0], "frequency": [3, 0, 0]},
                    {"type": "BlobShadow", "radius": 0.3, "opacity": 0.5, "heightFade": 1}]},
    {"name": "Score", "position": [0, 4, 0], "components": [{"type": "WorldLabel", "text": "+3$", "height": 0.4}]}
  ]
})";

TEST_F(RenderComponents, ATemplateOfEveryComponentGivesTheRendererItsData) {
    world.WriteAsset("Corner.json", kEverything);
    ASSERT_TRUE(Spawn("Corner"));
    // The oscillator needs several frames to move the ball before its trail has points to show.
    world.Frames(20);
    const engine::RenderScene& scene = Collect();

    ASSERT_TRUE(collector.HasCamera());
    const engine::Camera& camera = collector.ViewCamera();
    EXPECT_NEAR(glm::distance(camera.position, glm::vec3(0, 2, 10)), 0.0f, 1e-5f);
    // From (0, 2, 10) towards (0, 2, 0) the direction is (0, 0, -10), which normalises to (0, 0,
    // -1).
    EXPECT_NEAR(glm::distance(camera.Forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f) << "it looks where its object faces";
    EXPECT_EQ(camera.fovYDegrees, 50.0f);
    EXPECT_EQ(scene.environment.fog.mode, engine::FogMode::Linear);
    EXPECT_NEAR(scene.environment.fog.color.g, 0xDD / 255.0f, 1e-6f);

    ASSERT_EQ(scene.items.size(), 1u);
    EXPECT_EQ(scene.items[0].shape.Kind(), engine::ShapeKind::Box);
    // GLM matrices are stored by column, so index 3 is the translation.
    EXPECT_EQ(scene.items[0].world[3], glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(scene.items[0].material.mode, engine::ColorMode::StepFill);
    // The green byte of #FF8000 is 0x80, which is 128 of 255.
    EXPECT_NEAR(scene.items[0].material.color.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(scene.items[0].material.step, 0.25f);

    ASSERT_EQ(scene.lines.size(), 1u);
    // The second point (0, 1, -1) is moved by the object's position (0, 1, 0) to give (0, 2, -1).
    EXPECT_EQ(scene.lines[0]->points[1], glm::vec3(0, 2, -1)) << "local points follow the object";
    ASSERT_EQ(scene.particles.size(), 1u);
    EXPECT_FALSE(scene.particles[0]->Particles().empty());
    ASSERT_EQ(scene.trails.size(), 1u);
    EXPECT_GE(scene.trails[0]->Points().size(), 2u);
    ASSERT_EQ(scene.shadows.size(), 1u);
    // The shadow lies on the ground although its object hangs at height 3. The oscillator moves
    // the ball along x alone, so that height stays fixed.
    EXPECT_EQ(scene.shadows[0].position.y, 0.0f);
    // Opacity is divided by 1 + heightFade * height: 0.5 / (1 + 1 * 3) = 0.125.
    EXPECT_NEAR(scene.shadows[0].opacity, 0.5f / (1.0f + 3.0f), 1e-6f) << "lighter, 3 m up";
    ASSERT_EQ(scene.labels.size(), 1u);
    EXPECT_EQ(scene.labels[0].text, "+3$");
    EXPECT_EQ(scene.labels[0].position, glm::vec3(0, 4, 0));
}

TEST_F(RenderComponents, OnlyLiveComponentsDraw) {
    world.WriteAsset("Corner.json", kEverything);
    engine::SceneObject* corner = Spawn("Corner");
    ASSERT_TRUE(corner);
    world.Frames(2);
    corner->Find("Crate")->SetActive(false);
    // Switching off one component is a different route from deactivating its object, and both must
    // keep the data out of the collected scene. The line is left alone to show that the rest still
    // draws.
    corner->Find("Score")->GetComponent<engine::RenderComponent>()->SetEnabled(false);
    corner->Find("Camera")->SetActive(false);
    const engine::RenderScene& scene = Collect();
    EXPECT_TRUE(scene.items.empty());
    EXPECT_TRUE(scene.labels.empty());
    EXPECT_FALSE(collector.HasCamera());
    EXPECT_EQ(scene.lines.size(), 1u);
}

TEST_F(RenderComponents, TheCameraWithTheHighestDepthDrawsTheFrame) {
    engine::Scene& scene = world.OpenScene();
    auto& low = scene.CreateObject("Low").AddComponent<engine::SceneCamera>();
    auto& high = scene.CreateObject("High").AddComponent<engine::SceneCamera>();
    low.depth = 1.0f;
    high.depth = 5.0f;
    // The distinct position is how the test tells which camera was chosen.
    high.Object().GetTransform().SetPosition({0, 9, 0});
    world.Frames(1);
    Collect();
    EXPECT_EQ(collector.ViewCamera().position, glm::vec3(0, 9, 0));
}

// The component text is pasted into a template as its single component. The key is searched for in
// the log, so it can be a bare field name or a longer piece of the message, as in the first case.
struct BadField {
    const char* component;   // the JSON of one component
    const char* key;         // named in the log line
};

// Test parameters are added through WithParamInterface because the fixture already derives from
// testing::Test. TestWithParam would bring in that base a second time.
class RenderComponentsBadFields : public RenderComponents, public testing::WithParamInterface<BadField> {};

TEST_P(RenderComponentsBadFields, RefuseTheTemplateWithOneLineNamingTheKey) {
    world.WriteAsset("Bad.json", std::string(R"({"name": "Bad", "components": [)") + GetParam().component + "]}");
    // Capturing starts before Get, since loading the template is what writes the message.
    testing_support::LogCapture log;
    EXPECT_FALSE(world.engine->Templates().Get("Bad"));
    // Exactly one line is wanted: none would hide the reason, and several would bury it. The
    // captured text is printed on failure to show what was logged instead.
    ASSERT_EQ(log.Count("[Templates]"), 1u) << log.Text();
    EXPECT_EQ(log.Count(GetParam().key), 1u) << log.Text();
}

// The cases cover missing fields, unknown names, sizes that are zero or negative, values above
// their range, lists of the wrong length and pairs in the wrong order, such as fog that starts at
// 50 and ends at 10. When a component gains a checked field, add its bad value here with the key
// that the message should name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderComponentsBadFields,
    testing::Values(BadField{R"({"type": "MeshRenderer"})", "\"components[0].shape\" is missing"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Blob"}})", "kind"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, -1, 1]}})", "size"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Sphere", "radius": 0}})", "radius"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, 1, 1]}, "material": {"_Color": "#12"}})", "_Color"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, 1, 1]}, "material": {"_Color": [2, 0, 0]}})", "_Color"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, 1, 1]}, "material": {"_Step": 2}})", "_Step"},
                    BadField{R"({"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, 1, 1]}, "material": {"mode": "Plaid"}})", "mode"},
                    BadField{R"({"type": "Camera", "fovYDegrees": 0})", "fovYDegrees"},
                    BadField{R"({"type": "Camera", "background": "Stars"})", "background"},
                    BadField{R"({"type": "Environment", "fog": {"mode": "Linear", "start": 50, "end": 10}})", "end"},
                    BadField{R"({"type": "ParticleEmitter", "particles": {"preset": "Smoke"}})", "preset"},
                    BadField{R"({"type": "ParticleEmitter", "particles": {"lifetime": [2, 1]}})", "lifetime"},
                    BadField{R"({"type": "ParticleEmitter", "prewarm": -1})", "prewarm"},
                    BadField{R"({"type": "TrailRenderer", "trail": {"maxPoints": 1}})", "maxPoints"},
                    BadField{R"({"type": "LineRenderer", "width": 0})", "width"},
                    BadField{R"({"type": "BlobShadow", "radius": 0})", "radius"},
                    BadField{R"({"type": "WorldLabel"})", "text"},
                    BadField{R"({"type": "Oscillator", "bounce": [true, false]})", "bounce"},
                    BadField{R"({"type": "MaterialWave", "property": "_Color"})", "property"}));

} // namespace
