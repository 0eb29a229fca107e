// Building and streaming levels on the game's own cities, headless, with real physics.
//
//   BM_BuildLevel/Generated  one streamed level built in full, StartLevelImmediate from a cold
//                            pool (its templates prewarmed) and the frame that makes its bodies.
//                            Counter largestPreloadFrameMs: the largest single frame of a level
//                            change in the background (PreloadLevel while a level is in play,
//                            then the frame that starts it), over levels 1 to 34.
//   BM_StreamSegment         one segment step of a street in play: the oldest segment back to
//                            the pool, the next one out, and the frame that moves their bodies.
//                            Counters peakRssAfter20RingsMb, peakRssAfter1000RingsMb.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "levels/InfiniteLevel.h"
#include "levels/LevelComponents.h"
#include "levels/LevelFactory.h"
#include "platform/ProcessStats.h"

namespace {

constexpr int kLevel = 23;   // a streamed level of the preset list

class FixedFrames final : public engine::FrameClock {
public:
    double NextFrameDelta() override { return 1.0 / 60.0; }
};

struct Street {
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    GameObjectPool* pool = nullptr;
    LevelFactory* factory = nullptr;

    Street() {
        engine::EngineDefinition definition;
        definition.clock = std::make_unique<FixedFrames>();
        definition.assetsRoot = HS_ASSETS_DIR;
        engine = std::make_unique<engine::Engine>(std::move(definition));
        engine::RegisterPhysicsComponents(engine->Components());
        engine::RegisterRenderComponents(engine->Components());
        RegisterGameplayComponents(engine->Components());
        RegisterLevelComponents(engine->Components());
        engine->Scenes().Registry().RegisterNamed("Street", [](engine::Scene&) {});
        scene = engine->Scenes().LoadScene("Street", engine::LoadSceneMode::Additive);
        pool = &scene->CreateObject("Pool").AddComponent<GameObjectPool>();
        factory = &scene->CreateObject("LevelFactory").AddComponent<LevelFactory>();
        factory->scoreToFinishFirstLevel = [] { return 3; };
        factory->Link(pool, nullptr);
        factory->LoadConfiguration();
        engine->RunFrame();
    }

    double TimedFrameMs() {
        const auto begin = std::chrono::steady_clock::now();
        engine->RunFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
};

// The largest frame of a background level change: PreloadLevel(next) while `current` is played,
// frame by frame until it is preloaded, then the frame that starts it.
double LargestPreloadFrameMs() {
    Street street;
    street.factory->StartLevelImmediate(1);
    street.engine->RunFrame();
    double largest = 0.0;
    // From the first authored level through the tutorial city and five changes of city.
    for (int next = 2; next <= 34; ++next) {
        const auto begin = std::chrono::steady_clock::now();
        street.factory->PreloadLevel(next);
        street.engine->RunFrame();
        largest = std::max(largest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        while (!street.factory->IsPreloaded()) largest = std::max(largest, street.TimedFrameMs());
        const auto start = std::chrono::steady_clock::now();
        street.factory->StartPreloadedLevel();
        street.engine->RunFrame();
        largest = std::max(largest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return largest;
}

void BM_BuildLevel(benchmark::State& state) {
    static const double largestPreloadFrame = LargestPreloadFrameMs();
    Street street;
    for (auto _ : state) {
        Level* level = street.factory->StartLevelImmediate(kLevel);
        street.engine->RunFrame();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        auto* streamed = dynamic_cast<InfiniteLevel*>(level);
        if (streamed) {
            streamed->UnloadLevel();
            for (const engine::TemplatePtr& segment : streamed->City()->availableSegments) street.pool->RemoveFromPool(segment);
        }
        street.engine->DestroyImmediate(level->Object());
        street.engine->RunFrame();
        state.ResumeTiming();
    }
    state.counters["largestPreloadFrameMs"] = largestPreloadFrame;
}
BENCHMARK(BM_BuildLevel)->Name("BM_BuildLevel/Generated")->Unit(benchmark::kMillisecond);

struct StreamRss {
    double after20 = 0.0;
    double after1000 = 0.0;
};

StreamRss MeasureStreamRss() {
    Street street;
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kLevel));
    StreamRss rss;
    for (int ring = 0; ring < 1000 && level; ++ring) {
        if (ring % 2 == 1) level->NextSegment(ring > 2);
        street.engine->RunFrame();
        if (ring == 19) rss.after20 = platform::PeakRssMb();
    }
    rss.after1000 = platform::PeakRssMb();
    return rss;
}

void BM_StreamSegment(benchmark::State& state) {
    static const StreamRss rss = MeasureStreamRss();
    Street street;
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kLevel));
    street.engine->RunFrame();
    level->NextSegment(false);   // four out, as in play after the goal on ring 1
    street.engine->RunFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(level->NextSegment(true));
        street.engine->RunFrame();
    }
    state.counters["peakRssAfter20RingsMb"] = rss.after20;
    state.counters["peakRssAfter1000RingsMb"] = rss.after1000;
}
BENCHMARK(BM_StreamSegment)->Unit(benchmark::kMillisecond);

}  // namespace
