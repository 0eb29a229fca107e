// The same ring point built from scene components (tests/physics/SceneFixture.h): what the
// scene's physics adds to the world's own costs (syncing poses, writing them back, turning
// contacts into hooks).

#include <benchmark/benchmark.h>

#include "physics/SceneFixture.h"

namespace {

using physics_scene_test::PhysicsFixture;
using physics_scene_test::RingPointObjects;

// A throw prediction through the scene: N hand steps inside RunAhead, everything put back.
void BM_SceneRunAhead(benchmark::State& state) {
    PhysicsFixture fixture;
    RingPointObjects point(fixture);
    fixture.Frames(100);
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        fixture.physics.RunAhead(steps, 0.02f, [&] { point.Throw(physics_test::kSwish); }, [](int) { return true; });
    }
}
BENCHMARK(BM_SceneRunAhead)->Arg(75)->Arg(150)->Unit(benchmark::kMicrosecond);

// One frame of the engine with one automatic step and the ball in the net.
void BM_SceneFrame(benchmark::State& state) {
    PhysicsFixture fixture;
    RingPointObjects point(fixture);
    fixture.Frames(100);
    engine::RigidBody& ball = *point.ball->GetComponent<engine::RigidBody>();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 3 == 0) {
            ball.SetPosition(physics_test::kHoopCenter - glm::vec3(0, 0.42f, 0));
            ball.SetVelocity({0, -1.0f, 0});
        }
        fixture.Frames(1);
    }
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
