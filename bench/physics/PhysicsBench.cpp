// Physics costs in a world the size of one ring point (tests/physics/RingPointScene.h):
// ground, pole, a backboard on its hinge, a rim of 12 capsules, a net, triggers, 10 houses.

#include <benchmark/benchmark.h>

#include "physics/RingPointScene.h"

namespace {

using physics_test::RingPointScene;

void Settle(RingPointScene& scene) {
    for (int i = 0; i < 100; ++i) scene.world.AutoStep();
}

// A throw prediction or trajectory preview: N hand steps of a thrown ball, then the world is
// put back. The net is in the world but not stepped.
void BM_HandStep(benchmark::State& state) {
    RingPointScene scene;
    Settle(scene);
    int events = 0;
    scene.world.SetContactListener([&](const engine::ContactEvent&) { ++events; });
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const engine::PhysicsSnapshot snapshot = scene.world.Capture();
        scene.Throw(physics_test::kSwish);  // touches the rim, crosses both triggers
        for (int i = 0; i < steps; ++i) scene.world.StepByHand(0.02f);
        scene.world.Restore(snapshot);
    }
    state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HandStep)->Arg(75)->Arg(150)->Unit(benchmark::kMicrosecond);

// One automatic step with the ball in the net: the ball is put back into the net's narrow end
// every few steps, so it keeps pushing through it.
void BM_WorldStep(benchmark::State& state, int dropEvery) {
    RingPointScene scene;
    Settle(scene);
    int step = 0;
    int inNet = 0;
    for (auto _ : state) {
        if (step++ % dropEvery == 0) {
            scene.world.SetPose(scene.ball, engine::Pose{physics_test::kHoopCenter - glm::vec3(0, 0.42f, 0)});
            scene.world.SetVelocity(scene.ball, {0, -1.0f, 0});
        }
        scene.world.AutoStep();
        inNet += scene.world.GetNetContactCount(scene.net) > 0;
    }
    state.counters["inNet"] = benchmark::Counter(inNet, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_WorldStep, Net, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
