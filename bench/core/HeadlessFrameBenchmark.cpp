#include "core/DevScenes.h"
#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "engine/loop/Engine.h"
#include "engine/time/Clock.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {

// The pull that sends the hoop scene's ball at the hoop (strength and direction, screen y up).
constexpr float kThrowStrength = 0.6f;
// Frames of flight measured per throw: the ball is still on its way to the hoop, over the net.
constexpr int kFlightFrames = 50;

// One headless frame of the hoop scene while the ball flies at the hoop: input-free engine frame,
// physics steps with the ring point's triggers, contacts and cloth net, the ball's fail timer,
// the match controller's step. Between throws (untimed) the ball is put back on its stand.
void BM_HeadlessFrameHoopScene(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    GameServices services = GameServices::LogOnly();
    engine::EngineDefinition definition;
    definition.assetsRoot = HS_ASSETS_DIR;
    definition.deterministic = true;
    definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(definition));
    RegisterGame(engine, services);
    RegisterDevScenes(engine, services);
    engine.Scenes().LoadScene("hoop");
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    Game* game = Game::Instance();
    if (!game || !game->Ball()) {
        state.SkipWithError("the hoop scene has no match or no ball");
        return;
    }
    const auto throwBall = [&] {
        if (game->GameState() != Game::State::Aim) game->Fail();   // back on the stand
        if (game->GameState() == Game::State::Pause) game->Play();
        game->direction = {0.0f, 1.0f};
        game->distance = kThrowStrength;
        game->Shoot();
        game->distance = 0.0f;
    };
    throwBall();
    int flying = 0;
    for (auto _ : state) {
        if (flying == kFlightFrames) {
            state.PauseTiming();
            throwBall();
            flying = 0;
            state.ResumeTiming();
        }
        engine.RunFrame();
        ++flying;
    }
    state.counters["throws"] = static_cast<double>(game->Stats().throws);
}
BENCHMARK(BM_HeadlessFrameHoopScene)->Name("BM_HeadlessFrame/HoopScene")->Unit(benchmark::kMicrosecond);

} // namespace
