#include "Application.h"

#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/ProfileSession.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/RunSummary.h"
#include "engine/loop/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameCosts.h"
#include "meta/DateTimeWrapper.h"
#include "platform/DataDirectory.h"
#include "platform/JsonRemoteSettings.h"
#include "platform/Logging.h"
#include "platform/ProcessStats.h"
#include "profile/file/StarterBallFromCatalogue.h"
#include "settings/RemoteSettingProvider.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A headless run without --seed still repeats: it always starts from this seed.
constexpr std::uint64_t kDefaultHeadlessSeed = 1;

std::atomic<bool> gStopRequested{false};

void RequestStop(int) { gStopRequested = true; }

// What one run owns: the optional window and renderer, the engine and its measurements.
class Application {
public:
    Application(const AppOptions& options, platform::JsonRemoteSettings& remoteSettings)
        : _options(options), _remoteSettings(remoteSettings) {}

    int Run() {
        engine::EngineDefinition definition;
        definition.assetsRoot = HS_ASSETS_DIR;
        definition.deterministic = _options.headless;
        if (_options.headless) {
            definition.clock = std::make_unique<engine::FixedClock>(1.0 / _options.fps);
        } else {
            std::string error;
            _window = engine::Window::Open({}, error);
            if (!_window) {
                std::fprintf(stderr, "hoopstreet: %s; run with --headless to play without a window\n",
                             error.c_str());
                return 1;
            }
            _renderer = std::make_unique<engine::Renderer>();
            if (!_renderer->Initialize(error)) {
                std::fprintf(stderr, "hoopstreet: %s\n", error.c_str());
                return 1;
            }
            definition.clock = std::make_unique<engine::RealClock>();
        }

        GameServices services = GameServices::LogOnly();   // outlives the engine's scenes
        engine::Engine engine(std::move(definition));
        RemoteSettingProvider::Instance().Init();   // reads the cached and local values now
        RegisterGame(engine, services);
        engine.Scenes().LoadScene(kBootSceneBuildIndex);

        int exitCode = 0;
        while (!gStopRequested && !FramesDone()) {
            const std::int64_t frameStart = platform::ThreadCpuMicros();
            const bool open = RunFrame(engine);
            _remoteSettings.Poll(engine.GetTime().FrameCount());
            _costs.Add(platform::ThreadCpuMicros() - frameStart);
            if (!open) break;
            if (IsScreenshotFrame() && !SaveScreenshot()) {
                exitCode = 1;
                break;
            }
            if (_window) {
                _window->Present();
                PaceFrame();
            }
        }
        engine.SendApplicationQuit();
        spdlog::info("[Application] stopped after {} frames, {:.2f} s of game time", _costs.Frames(),
                     engine.GetTime().GameTime());
        WriteSummary(engine);
        return exitCode;
    }

private:
    bool FramesDone() const { return _options.frames && _costs.Frames() >= *_options.frames; }
    bool IsScreenshotFrame() const { return _options.screenshot && _costs.Frames() == *_options.frames; }

    // One frame: window events, the engine's frame, then drawing. False once the player closed
    // the window.
    bool RunFrame(engine::Engine& engine) {
        if (_window && !_window->PollEvents()) return false;
        engine.RunFrame();
        if (_renderer) _renderer->BeginFrame(_window->DrawableSize(), engine::SkyGradient{});
        return true;
    }

    bool SaveScreenshot() {
        std::string error;
        if (!_renderer->SaveScreenshot(*_options.screenshot, error)) {
            std::fprintf(stderr, "hoopstreet: screenshot failed: %s\n", error.c_str());
            return false;
        }
        spdlog::info("[Application] screenshot written to {}", *_options.screenshot);
        return true;
    }

    // Without vsync (or where the display ignores it), keep to --fps instead of spinning.
    void PaceFrame() {
        using namespace std::chrono;
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / _options.fps));
        const auto now = steady_clock::now();
        if (_nextFrame < now - frame) _nextFrame = now;   // fell behind: do not try to catch up
        _nextFrame += frame;
        std::this_thread::sleep_until(_nextFrame);
    }

    void WriteSummary(engine::Engine& engine) {
        _summary.Set("frames", _costs.Frames());
        _summary.Set("meanFrameUs", std::round(_costs.MeanUs() * 10.0) / 10.0);
        _summary.Set("p99FrameUs", _costs.P99Us());
        _summary.Set("maxFrameUs", _costs.MaxUs());
        _summary.Set("peakRssMb", std::round(platform::PeakRssMb() * 10.0) / 10.0);
        const engine::Scene* active = engine.Scenes().ActiveScene();
        _summary.Set("activeScene", active ? active->Name() : "");
        std::printf("%s\n", _summary.Line().c_str());
        std::fflush(stdout);
    }

    const AppOptions& _options;
    platform::JsonRemoteSettings& _remoteSettings;
    std::unique_ptr<engine::Window> _window;       // null in headless runs
    std::unique_ptr<engine::Renderer> _renderer;   // null in headless runs
    engine::FrameCosts _costs;
    engine::RunSummary _summary;
    std::chrono::steady_clock::time_point _nextFrame = std::chrono::steady_clock::now();
};

} // namespace

int RunApplication(const AppOptions& options) {
    const auto dataDir = platform::ResolveDataDirectory(options.dataDir);
    if (!dataDir.path) {
        std::fprintf(stderr, "hoopstreet: %s\n", dataDir.error.c_str());
        return 1;
    }
    platform::InitLogging(*dataDir.path);

    const bool deterministic = options.headless;
    const std::uint64_t seed = options.seed ? *options.seed
                               : deterministic ? kDefaultHeadlessSeed
                                               : engine::GlobalRandom::SeedForNewGenerator();
    engine::GlobalRandom::Seed(seed, deterministic);
    spdlog::info("[Application] Hoop Street {}, {} run, data in {}, seed {}", HS_VERSION,
                 options.headless ? "headless" : "windowed", dataDir.path->string(), seed);

    // Remote values: --remote-settings, else the source in the game's settings; the last good
    // document is cached in the data directory. A file and the cache are read here, before any
    // scene; a URL is fetched in the background.
    platform::RemoteSettingsOptions remote;
    remote.ReadFile(std::filesystem::path(HS_ASSETS_DIR) / "Settings" / "RemoteSettings.json");
    if (options.remoteSettings) remote.source = *options.remoteSettings;
    remote.cacheFile = *dataDir.path / "RemoteSettingsCache.json";
    remote.deterministic = deterministic;
    platform::JsonRemoteSettings remoteSettings(remote);
    remoteSettings.Start(0);
    RemoteSettingProvider::UseService(&remoteSettings);

    // The wall clock: --now starts it at a chosen local time. Headless runs let it run on the
    // fixed frame clock, so a run's day boundaries fall on the same frames every time.
    std::unique_ptr<platform::WallClock> wallClock;
    if (options.now || deterministic) {
        const std::int64_t start = options.now ? *options.now : platform::SystemWallClock().LocalTicks();
        std::function<double()> elapsed;
        if (deterministic) {
            elapsed = [] {
                const engine::Engine* engine = engine::Engine::Current();
                return engine ? engine->GetTime().RealTime() : 0.0;
            };
        } else {
            elapsed = [begin = std::chrono::steady_clock::now()] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            };
        }
        wallClock = std::make_unique<platform::StartedWallClock>(start, platform::UtcOffsetAtLocal(start), std::move(elapsed));
        DateTimeWrapper::UseClock(wallClock.get());
    }
    spdlog::info("[Application] local time at start {}{}", platform::FormatLocalDateTime(DateTimeWrapper::Now()),
                 options.now ? " (--now)" : "");

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    ProfileSession profileSession(*dataDir.path, profile::StarterBallFromCatalogue(HS_ASSETS_DIR));
    profileSession.LoadOrCreate();
    const int exitCode = Application(options, remoteSettings).Run();
    profileSession.Save();
    DateTimeWrapper::UseClock(nullptr);
    platform::ShutdownLogging();
    return exitCode;
}
