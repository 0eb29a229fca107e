/*
 * Writes a template with a camera and a textured box, instantiates it in a test engine and draws
 * what the collector gathers from it. It checks the whole path from JSON to pixels, and that a
 * missing texture is reported once over several frames.
 */
#include "GlHarness.h"

#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderCollector.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace render_testing;

// Render components from a template, through the collector, into real pixels.
TEST(SceneComponentsPixels, ATemplatesMissingTextureShowsMagentaAndIsLoggedOnce) {
    ASSERT_TRUE(SharedWindow());
    engine::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    testing_support::TestEngine world;
    // The component types must be registered before the template that names them is read.
    engine::RegisterRenderComponents(world.engine->Components());
    world.WriteAsset("Crate.json", R"({
      "name": "Crate",
      "children": [
        {"name": "Camera", "position": [0, 0, 5], "components": [{"type": "Camera", "background": "SolidColor",
                                                                  "clearColor": [0, 0, 0], "lookAt": [0, 0, 0]}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "shape": {"kind": "Box", "size": [1, 1, 1]},
                                        "material": {"texture": "no/such/crate", "emission": 1}}]}
      ]
    })");
    LogCapture log;
    world.OpenScene().Instantiate(world.engine->Templates().Get("Crate"));
    engine::SceneRenderCollector collector;
    Rgb centre{};
    // Three frames with one renderer: a message logged per frame would be counted three times.
    for (int frame = 0; frame < 3; ++frame) {
        world.Frames(1);
        // Collect must run before Scene() and ViewCamera(), which hand out what it gathered.
        ASSERT_TRUE(collector.Collect(*world.engine));
        // The centre of the default 160 x 120 target.
        centre = Pixel(RenderToImage(renderer, collector.Scene(), collector.ViewCamera()), 80, 60);
    }
    EXPECT_GT(centre.r, 140);
    EXPECT_GT(centre.b, 140);
    EXPECT_LT(centre.g, 10);
    EXPECT_EQ(log.Count("no/such/crate"), 1);
}

} // namespace
