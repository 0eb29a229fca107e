#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapesShowcase.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace {

// One frame of the showcase street at 1280 x 720, CPU and GPU together: glFinish waits for the
// driver (llvmpipe under Xvfb renders on the CPU, so this is far from a real GPU's figure).
void BM_RenderFrame(benchmark::State& state) {
    std::string error;
    engine::WindowDefinition definition;
    definition.hidden = true;
    definition.vsync = false;
    const auto window = engine::Window::Open(definition, error);
    if (!window) {
        state.SkipWithError(("no GL window: " + error).c_str());
        return;
    }
    engine::Renderer renderer;
    if (!renderer.Initialize(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const glm::ivec2 size{1280, 720};
    const auto target = engine::RenderTarget::Create(size, 0, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::ShapesShowcase showcase;
    engine::RenderScene scene;
    showcase.Fill(scene);
    target->Bind();
    renderer.Render(scene, showcase.ViewCamera(), size);   // builds meshes and the font once
    glFinish();

    for (auto _ : state) {
        renderer.Render(scene, showcase.ViewCamera(), size);
        glFinish();
    }
    const engine::RenderStats& stats = renderer.LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["items"] = stats.itemsDrawn;
}
BENCHMARK(BM_RenderFrame)->Name("BM_RenderFrame/Shapes")->Unit(benchmark::kMillisecond);

} // namespace
