#include "OffscreenGl.h"

#include "devscenes/ShapesShowcase.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

// One frame of the showcase street at 1280 x 720, CPU and GPU together: glFinish waits for the
// driver (llvmpipe under Xvfb renders on the CPU, so this is far from a real GPU's figure).
void BM_RenderFrame(benchmark::State& state) {
    OffscreenGl gl;
    if (!gl.Open(state)) return;
    engine::Renderer& renderer = *gl.renderer;
    const glm::ivec2 size = OffscreenGl::size;
    ShapesShowcase showcase;
    engine::RenderScene scene;
    showcase.Fill(scene);
    gl.target->Bind();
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
