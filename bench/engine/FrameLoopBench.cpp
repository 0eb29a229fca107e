#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

// A typical per-frame component: turns its object a little every frame.
class Spinner : public engine::Component {
public:
    void Update() override {
        const float angle = static_cast<float>(GetTime().DeltaTime()) * 1.5f;   // rad/s
        GetTransform().SetLocalRotation(GetTransform().LocalRotation() * glm::angleAxis(angle, engine::kUp));
    }
};

// One frame of a scene with N objects, each with a per-frame component.
void BM_FrameLoop(benchmark::State& state) {
    engine::EngineDefinition definition;
    definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(definition));
    engine.Scenes().Registry().RegisterNamed("Bench", [&](engine::Scene& scene) {
        for (int i = 0; i < state.range(0); ++i) scene.CreateObject("Spinner").AddComponent<Spinner>();
    });
    engine.Scenes().LoadScene("Bench");
    engine.RunFrame();   // start phase
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FrameLoop)->Arg(1000);

} // namespace
