#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

class Owner : public engine::Component {};

engine::Routine EveryFrame(int& resumes) {
    for (;;) {
        co_await engine::NextFrame();
        ++resumes;
    }
}

// One frame in which N routines are resumed (nothing else runs).
void BM_Routines(benchmark::State& state) {
    engine::EngineDefinition definition;
    definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(definition));
    engine.Scenes().Registry().RegisterNamed("Bench", [](engine::Scene&) {});
    engine::Scene& scene = *engine.Scenes().LoadScene("Bench");
    Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
    int resumes = 0;
    for (int i = 0; i < state.range(0); ++i) owner.StartRoutine(EveryFrame(resumes));
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Routines)->Arg(1000);

} // namespace
