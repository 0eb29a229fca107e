#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace {

// Headless runs have no GL context: a renderer that was never initialised must not touch GL.
TEST(RendererWithoutWindow, CanBeMadeUsedAndDestroyedWithoutAGlContext) {
    engine::Renderer renderer;
    engine::RenderScene scene;
    // With an item in the scene, zero draw calls and zero meshes show that Render skipped real
    // work, not that there was none to do.
    scene.items.push_back({});
    renderer.BeginFrame({640, 360}, {});
    renderer.Render(scene, engine::Camera{}, {640, 360});
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 0);
    EXPECT_EQ(renderer.MeshCount(), 0u);
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never.png", error));
    // Failure must come with a reason, since the caller has nothing else to show.
    EXPECT_FALSE(error.empty());
}

} // namespace
