#include "OffscreenGl.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderCollector.h"
#include "devscenes/ShapesScene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

// One frame of the shapes street (the dev scene built from scene objects and templates) at
// 1280 x 720, through the screen passes: anti-aliasing (FXAA) and post-processing (grading and
// vignette) each off or on. CPU and GPU together: glFinish waits for the driver, and llvmpipe
// under Xvfb renders on the CPU, so the figures are far from a real GPU's.
void BM_RenderFrameStreet(benchmark::State& state) {
    OffscreenGl gl;
    if (!gl.Open(state, engine::RendererDefinition{HS_ASSETS_DIR})) return;
    engine::Renderer& renderer = *gl.renderer;
    const glm::ivec2 size = OffscreenGl::size;
    engine::EngineDefinition engineDefinition;
    engineDefinition.assetsRoot = HS_ASSETS_DIR;
    engineDefinition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(engineDefinition));
    engine::RegisterRenderComponents(engine.Components());
    engine.Scenes().Registry().RegisterNamed("shapes", BuildShapesScene);
    engine.Scenes().LoadScene("shapes");
    engine.RunFrame();
    engine::SceneRenderCollector collector;
    if (!collector.Collect(engine)) {
        state.SkipWithError("the shapes scene has no camera");
        return;
    }

    engine::FrameEffects effects;
    effects.antiAliasing = state.range(0) != 0;
    if (state.range(1) != 0) {
        // The game's look, as its camera template grades the street.
        const std::unique_ptr<engine::SceneObject> camera = engine.Templates().Build(engine.Templates().Get("Scenes/MainCamera"));
        const engine::PostProcessing* look = camera ? camera->GetComponent<engine::PostProcessing>() : nullptr;
        if (!look) {
            state.SkipWithError("the game's camera template has no PostProcessing");
            return;
        }
        effects.postProcessing = look->settings;
    }
    gl.target->Bind();
    renderer.RenderFrame(collector.Scene(), collector.ViewCamera(), effects, size);   // meshes, font, targets once
    glFinish();

    for (auto _ : state) {
        renderer.RenderFrame(collector.Scene(), collector.ViewCamera(), effects, size);
        glFinish();
    }
    const engine::RenderStats& stats = renderer.LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["screenPasses"] = stats.screenPasses;
    state.counters["items"] = stats.itemsDrawn;
}
BENCHMARK(BM_RenderFrameStreet)
    ->Name("BM_RenderFrame/Street")
    ->ArgNames({"aa", "post"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
