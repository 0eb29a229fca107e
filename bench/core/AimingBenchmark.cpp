#include "core/Game.h"
#include "engine/assets/JsonReader.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/RingPoint.h"
#include "support/HeadlessGame.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// A swish in the hoop scene: its goal is seen well before either run ends, so a preview takes
// its 75 hand steps and a prediction runs to its minimal length, which the argument sets.
constexpr float kSwishStrength = 0.63f;

struct HoopScene {
    testing_support::HeadlessGame hoop{{.ui = false}};
    Game* game = nullptr;

    HoopScene() {
        hoop.Open("hoop");
        hoop.Frames(5);
        game = hoop.Match();
        if (game) game->Play();
    }
    bool Ready() const { return game && game->AimHelper() && game->CurrentRingPoint() && game->Ball(); }
    // Hand steps of a run: `steps` / 5 steps of 5 sub-steps each.
    void SetRunSteps(int steps) {
        const nlohmann::json fields = {{"simulationSteps", steps / 5}, {"simulationSubSteps", 5}};
        game->AimHelper()->Configure(engine::JsonReader(fields, "bench"));
    }
};

// One frame's preview: the aim changes a little every frame, so each draws the path anew.
void BM_PreviewTrajectory(benchmark::State& state) {
    HoopScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the hoop scene has no match, aim or ball");
        return;
    }
    scene.SetRunSteps(static_cast<int>(state.range(0)));
    AimingHelper& aim = *scene.game->AimHelper();
    RingPoint& ring = *scene.game->CurrentRingPoint();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 0.01f ? -0.01f : x + 0.001f;
        aim.ShowAim(glm::vec3(x, 1.0f, 0.0f), kSwishStrength, ring, scene.game->Power(), Game::State::Aim);
    }
    state.counters["points"] = static_cast<double>(aim.PreviewPoints().size());
}
BENCHMARK(BM_PreviewTrajectory)->Arg(75)->Unit(benchmark::kMicrosecond);

// One throw's prediction, the world put back after it.
void BM_PredictThrow(benchmark::State& state) {
    HoopScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the hoop scene has no match, aim or ball");
        return;
    }
    scene.SetRunSteps(static_cast<int>(state.range(0)));
    AimingHelper& aim = *scene.game->AimHelper();
    RingPoint& ring = *scene.game->CurrentRingPoint();
    int steps = 0;
    for (auto _ : state) {
        const PredictedThrow predicted =
            aim.Predict(ring, glm::vec3(0.0f, 1.0f, 0.0f), kSwishStrength, scene.game->Power(), Game::State::Aim);
        steps = predicted.steps;
        benchmark::DoNotOptimize(predicted.goal);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_PredictThrow)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace

