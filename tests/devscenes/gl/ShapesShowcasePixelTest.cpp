#include "devscenes/ShapesShowcase.h"
#include "render/gl/GlHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace render_testing;

// The reference picture: every element in one frame, drawn without GL errors. It is written to
// $HS_SHOWCASE_PNG when set, to be looked at.
TEST(Showcase, RendersEveryElementWithoutErrors) {
    ASSERT_TRUE(SharedWindow());
    engine::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;

    ShapesShowcase showcase;
    for (int i = 0; i < 60; ++i) showcase.Update(1.0f / 60.0f);
    engine::RenderScene scene;
    showcase.Fill(scene);
    const engine::Image image = RenderToImage(renderer, scene, showcase.ViewCamera(), {1280, 720}, 4);
    ASSERT_EQ(image.width, 1280);

    const engine::RenderStats& stats = renderer.LastFrameStats();
    EXPECT_GT(stats.itemsDrawn, 50);
    EXPECT_GT(stats.transparentItems, 1);
    EXPECT_GT(stats.particles, 20);
    EXPECT_EQ(stats.labels, 2);
    // The sky is at the top of the picture: bluer than it is red.
    const Rgb top = Pixel(image, 640, 3);
    EXPECT_GT(top.b, top.r) << top.r << "," << top.g << "," << top.b;

    if (const char* path = std::getenv("HS_SHOWCASE_PNG")) {
        EXPECT_TRUE(engine::WritePng(image, path, error)) << error;
        std::printf("showcase written to %s: %d draw calls, %d triangles\n", path, stats.drawCalls, stats.triangles);
    }
}

} // namespace
