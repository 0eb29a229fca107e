#include "Application.h"
#include "RunAnalytics.h"

#include "core/AimWindows.h"
#include "core/DesktopServices.h"
#include "core/GameContent.h"
#include "core/GameAudio.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/Game.h"
#include "core/PlayTime.h"
#include "core/SceneMatch.h"
#include "core/GameBot.h"
#include "devscenes/DevScenes.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/RunSummary.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerRecording.h"
#include "engine/input/SdlInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderCollector.h"
#include "engine/render/Window.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameCosts.h"
#include "meta/DateTimeWrapper.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiHost.h"
#include "gameplay/AppIcon.h"
#include "platform/AssetsDirectory.h"
#include "platform/DataDirectory.h"
#include "platform/HouseAds.h"
#include "platform/JsonRemoteSettings.h"
#include "platform/Logging.h"
#include "platform/ProcessStats.h"
#include "profile/Serialization.h"
#include "profile/file/ProfileSaveLoad.h"
#include "services/HouseAdsService.h"
#include "services/TestStore.h"
#include "settings/GDPRConfig.h"
#include "settings/RemoteSettingProvider.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <utility>

#include <stdlib.h>

namespace {

// A headless run without --seed still repeats: it always starts from this seed.
constexpr std::uint64_t kDefaultHeadlessSeed = 1;

// Pixels across the window's icon; the desktop scales it for title bars and task switchers.
constexpr int kWindowIconSize = 128;

std::atomic<bool> gStopRequested{false};

void RequestStop(int) { gStopRequested = true; }

// What one run owns: the optional window and renderer, the UI host, the input, the engine and
// its measurements. One frame: input, the engine's frame, the scene drawn with its camera, the
// UI over it, then the picture is shown.
class Application {
public:
    Application(const AppOptions& options, platform::JsonRemoteSettings& remoteSettings, std::filesystem::path dataDir,
                std::filesystem::path assetsDir)
        : _options(options), _remoteSettings(remoteSettings), _dataDir(std::move(dataDir)), _assetsDir(std::move(assetsDir)),
          _analytics(_dataDir, remoteSettings, _assetsDir / "Settings" / "Analytics.json"),
          _desktop(DesktopServicesFor(options, remoteSettings.Options(), _dataDir)) {}

    int Run() {
        GameServices services = GameServices::LogOnly();   // outlives the engine's scenes
        services.analytics = _analytics.TakeAnalytics();
        // The consent rule reads the store's currency from a remote setting ("" until set).
        services.store = std::make_unique<TestStore>([] { return RemoteSettingProvider::Instance().TestStoreCurrencyCode(); });
        services.localisation->LoadTables(_assetsDir / "localisation");

        engine::EngineDefinition definition;
        definition.assetsRoot = _assetsDir;
        definition.deterministic = _options.headless;
        // A screenshot of frame N shows the same moment however long the frames take to draw.
        if (_options.headless || _options.screenshot) {
            definition.clock = std::make_unique<engine::FixedClock>(1.0 / _options.fps);
        } else {
            definition.clock = std::make_unique<engine::RealClock>();
        }
        engine::Engine engine(std::move(definition));
        // Headless runs write down what they would play; a window plays on the machine's device.
        GameAudio audio(engine,
                        _options.headless ? std::unique_ptr<engine::audio::AudioOutput>(
                                                std::make_unique<engine::audio::RecordingAudioOutput>())
                                          : std::make_unique<engine::audio::MixerAudioOutput>(),
                        AudioSettings(_dataDir, {.sound = _options.sound, .music = _options.music}));
        services.audio = &audio.Settings();
        audio.Start();
        // The match controller answers the panels in the game scene; dev scenes without one get
        // quiet answers, with no profile of the player's to change.
        SceneMatchWiring match;
        match.quit = [this] { _quitRequested = true; };
        match.store = services.store.get();
        match.gdprConfig = engine.Resources().Load<GDPRConfig>(GDPRConfig::kResourcePath);
        services.match = std::make_unique<SceneMatch>(std::move(match));
        RemoteSettingProvider::Instance().Init();   // reads the cached and local values now
        // Continue and skip videos are house ads over the UI; the other ads stay log-only for now.
        // Their first load reads the remote values: made after the provider, which reads the assets.
        platform::HouseAdsDefinition houseAds;
        houseAds.settings = [headless = _options.headless] { return RemoteSettingProvider::Instance().HouseAds(headless); };
        houseAds.seed = _options.seed ? *_options.seed : _options.headless ? kDefaultHeadlessSeed : std::random_device{}();
        auto ads = std::make_unique<HouseAdsService>(std::move(houseAds));
        _houseAds = &ads->HouseAds();
        services.ads = std::move(ads);
        _desktop.Install(services, engine);
        GameSceneOptions gameScene;
        gameScene.dataDir = _dataDir;   // the match controller loads the profile there and saves it
        gameScene.startLevel = _options.startLevel;   // only the saved level changes
        RegisterGame(engine, services, gameScene);
        RegisterDevScenes(engine, services);
        if (const int failed = OpenInputFiles(); failed != 0) return failed;
        if (_options.autoplay) _bot = std::make_unique<GameBot>(GameBot::Options{.skill = _options.botSkill});
        if (const int failed = _options.headless ? OpenHeadlessUi() : OpenWindow(); failed != 0) return failed;
        services.sprites = &_ui->Sprites();
        _ui->SetClickHandler([&audio] { audio.OnUiClick(); });

        if (_options.scene) {
            engine.Scenes().LoadScene(*_options.scene);
        } else {
            engine.Scenes().LoadScene(kBootSceneBuildIndex);
        }

        int exitCode = 0;
        while (!gStopRequested && !FramesDone()) {
            const std::int64_t frameStart = platform::ThreadCpuMicros();
            _botMicros = 0;
            const bool open = RunFrame(engine);
            audio.Frame(services.match->PlayerProfile(), _applicationPaused || (_houseAds && _houseAds->IsShowing()),
                        engine.GetTime().RealDeltaTime());
            _remoteSettings.Poll(engine.GetTime().FrameCount());
            _desktop.Poll(engine.GetTime().FrameCount());
            CountPlayTime(engine);
            // The bot stands for the player's hand: its planning is no work of the game's.
            const std::int64_t cost = platform::ThreadCpuMicros() - frameStart - _botMicros;
            _costs.Add(cost);
            if (const Game* game = Game::Instance(); game && game->showAim && game->GameState() == Game::State::Aim)
                _aimCosts.Add(cost);
            if (const Game* game = Game::Instance(); game && !_levelStart) _levelStart = game->PlayerProfile.currentLevel;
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
        _analytics.Finish();
        if (_recorder) _recorder->Flush();
        spdlog::info("[Application] stopped after {} frames, {:.2f} s of game time", _costs.Frames(),
                     engine.GetTime().GameTime());
        WriteRunSummary(engine);
        audio.WriteSummary(_summary);
        // The match saves when its scene closes: the level the player comes back to is only
        // known from the file once every scene is gone.
        engine.Scenes().CloseAll();
        WriteSavedSummary();
        std::printf("%s\n", _summary.Line().c_str());
        std::fflush(stdout);
        return exitCode;
    }

private:
    // The HTTP client takes the remote settings' time-outs and, headless, their delivery frames;
    // only a person's run hands addresses to the desktop.
    static DesktopServices::Definition DesktopServicesFor(const AppOptions& options, const platform::RemoteSettingsOptions& remote,
                                                          const std::filesystem::path& dataDir) {
        DesktopServices::Definition definition;
        definition.dataDir = dataDir;
        definition.launchUrls = !options.headless && !options.autoplay && !options.replay;
        definition.http.connectTimeoutSeconds = remote.connectTimeoutSeconds;
        definition.http.readTimeoutSeconds = remote.readTimeoutSeconds;
        definition.http.totalTimeoutSeconds = remote.totalTimeoutSeconds;
        definition.http.deterministic = options.headless;
        definition.http.deliveryFrames = remote.deliveryFrames;
        return definition;
    }

    bool FramesDone() const { return _options.frames && _costs.Frames() >= *_options.frames; }
    bool IsScreenshotFrame() const { return _options.screenshot && _costs.Frames() == *_options.frames; }

    int OpenInputFiles() {
        if (_options.replay) {
            _replay = engine::PointerReplay::Load(*_options.replay);
            if (!_replay) {
                std::fprintf(stderr, "hoopstreet: cannot read the replay %s\n", _options.replay->string().c_str());
                return 1;
            }
        }
        if (_options.record) {
            std::string error;
            _recorder = engine::PointerRecorder::Open(*_options.record, error);
            if (!_recorder) {
                std::fprintf(stderr, "hoopstreet: %s\n", error.c_str());
                return 1;
            }
        }
        return 0;
    }

    int OpenHeadlessUi() {
        const engine::ScreenMetrics screen;   // 1280 x 720 screen units at 96 DPI
        _input.SetScreen(screen);
        _ui = engine::ui::UiHost::CreateHeadless({}, screen.size, screen.dpi);
        return 0;
    }

    int OpenWindow() {
        std::string error;
        engine::WindowDefinition window;
        window.title = "Hoop Street";
        window.appId = HS_APP_ID;   // the menu entry's name, so the desktop ties the window to it
        window.icon = PaintAppIcon(kWindowIconSize);
        _window = engine::Window::Open(window, error);
        if (!_window) {
            std::fprintf(stderr, "hoopstreet: %s; run with --headless to play without a window\n", error.c_str());
            return 1;
        }
        _renderer = std::make_unique<engine::Renderer>(engine::RendererDefinition{_assetsDir});
        if (!_renderer->Initialize(error)) {
            std::fprintf(stderr, "hoopstreet: %s\n", error.c_str());
            return 1;
        }
        _ui = engine::ui::UiHost::CreateWindowed({}, _window->NativeWindow(), _window->GLContext(), error);
        if (!_ui) {
            std::fprintf(stderr, "hoopstreet: the UI cannot start: %s\n", error.c_str());
            return 1;
        }
        _input.SetScreen({_window->ScreenSize(), _window->Dpi()});
        _display.SetScreenSize(_window->DrawableSize());
        return 0;
    }

    // One frame. False once the run should end (the window closed, the game quit).
    bool RunFrame(engine::Engine& engine) {
        const std::int64_t frame = _costs.Frames() + 1;
        GatherInput(frame);
        if (_input.QuitRequested() || _quitRequested) return false;
        _input.Dispatch(engine);
        engine.RunFrame();
        if (_renderer) DrawScene(engine);
        DrawUi(engine);
        return true;
    }

    void GatherInput(std::int64_t frame) {
        std::vector<engine::InputEvent> events;
        if (_window) {
            const glm::vec2 screen = _window->ScreenSize();
            _window->PollEvents([&](const SDL_Event& event) {
                _ui->ProcessEvent(event);
                _sdlInput.Translate(event, screen, events);
            });
            _input.SetScreen({screen, _window->Dpi()});
            _display.SetScreenSize(_window->DrawableSize());
        }
        if (_replay) {
            // The file drives the pointer; the live mouse only hovers over the window.
            std::erase_if(events, [](const engine::InputEvent& e) { return e.type == engine::InputEvent::Type::Pointer; });
            std::vector<engine::PointerSample> samples;
            _replay->TakeFrame(frame, samples);
            for (const engine::PointerSample& sample : samples)
                events.push_back(engine::InputEvent::Pointer(sample.action, sample.position));
        }
        if (_bot) {
            const std::int64_t botStart = platform::ThreadCpuMicros();
            std::vector<engine::PointerSample> samples;
            _bot->Frame(Game::Instance(), BotView(), _input.Screen(), samples);
            for (const engine::PointerSample& sample : samples)
                events.push_back(engine::InputEvent::Pointer(sample.action, sample.position));
            _botMicros += platform::ThreadCpuMicros() - botStart;
        }
        bool recorded = false;
        for (const engine::InputEvent& event : events) {
            if (event.type == engine::InputEvent::Type::Pause) _applicationPaused = event.on;
            // An ad on the screen takes the back key as its close; the panels under it never see it.
            if (event.type == engine::InputEvent::Type::BackKey && _houseAds && _houseAds->OnBackKey()) continue;
            _input.Push(event);
            if (_recorder && event.type == engine::InputEvent::Type::Pointer) {
                _recorder->Write({frame, event.pointer});
                recorded = true;
            }
        }
        if (recorded) _recorder->Flush();
    }

    // What the bot sees: the panel shown and the last UI frame's buttons.
    BotScreen BotView() const {
        BotScreen screen;
        screen.targets = &_ui->TapTargets();
        const UIController* ui = UIController::Instance();
        if (!ui) return screen;
        screen.hasPanels = true;
        if (const Panel* top = ui->TopPanel()) screen.topPanel = top->ClassName();
        screen.panelWaiting = !ui->Stack().empty() && ui->Stack().back() != ui->TopPanel();
        screen.popupShown = ui->ActivePopup() != nullptr;
        return screen;
    }

    void DrawScene(engine::Engine& engine) {
        const glm::ivec2 size = _window->DrawableSize();
        const bool hasCamera = _collector.Collect(engine);
        // The camera asks for its passes; the display settings add the game's scale and shadows.
        engine::FrameEffects effects = _collector.ViewEffects();
        if (_options.antialiasing) effects.antiAliasing = *_options.antialiasing;
        effects.renderScale = _display.RenderScale();
        effects.blobShadows = _display.Shadows() != engine::ShadowQuality::Disable;
        for (const engine::TextureCamera& other : _collector.TextureCameras())
            _renderer->RenderToTexture(_collector.Scene(), other.camera, effects, *other.texture);
        if (hasCamera) {
            _renderer->RenderFrame(_collector.Scene(), _collector.ViewCamera(), effects, size);
        } else {
            _renderer->BeginFrame(size, engine::SkyGradient{});
        }
    }

    void DrawUi(engine::Engine& engine) {
        // Headless runs, replays and the bot steer the UI's pointer; a live window leaves it to the mouse.
        if (_options.headless || _replay || _bot) {
            if (const auto pointer = _input.Pointer()) {
                _ui->SetPointer(pointer->position, pointer->pressed);
            } else {
                _ui->SetPointerAway();
            }
        }
        engine::ui::UiFrame& frame = _ui->BeginFrame(static_cast<float>(engine.GetTime().RealDeltaTime()));
        engine::ui::DrawSceneUi(engine, frame);
        if (_houseAds) _houseAds->OnUi(frame);   // above every panel
        _ui->EndFrame();
        _input.EndUiFrame(_ui->PointerCaptured());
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

    // Without vsync (or where the display ignores it), keep to --fps instead of spinning, and
    // to the game's target frame rate when it set a lower one.
    void PaceFrame() {
        using namespace std::chrono;
        double fps = _options.fps;
        if (_display.TargetFrameRate() > 0) fps = std::min(fps, static_cast<double>(_display.TargetFrameRate()));
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        const auto now = steady_clock::now();
        if (_nextFrame < now - frame) _nextFrame = now;   // fell behind: do not try to catch up
        _nextFrame += frame;
        std::this_thread::sleep_until(_nextFrame);
    }

    void CountPlayTime(const engine::Engine& engine) {
        const UIController* ui = UIController::Instance();
        const Panel* top = ui ? ui->TopPanel() : nullptr;
        _playTime.Frame(engine.GetTime().DeltaTime(), top ? top->ClassName() : std::string_view(),
                        _houseAds && _houseAds->IsShowing());
    }

    void WriteRunSummary(engine::Engine& engine) {
        _summary.Set("frames", _costs.Frames());
        _summary.Set("meanFrameUs", std::round(_costs.MeanUs() * 10.0) / 10.0);
        _summary.Set("p99FrameUs", _costs.P99Us());
        _summary.Set("maxFrameUs", _costs.MaxUs());
        _summary.Set("peakRssMb", std::round(platform::PeakRssMb() * 10.0) / 10.0);
        _summary.Set("assetsDir", _assetsDir.string());
        const engine::Scene* active = engine.Scenes().ActiveScene();
        _summary.Set("activeScene", active ? active->Name() : "");
        const UIController* ui = UIController::Instance();
        const Panel* panel = ui ? ui->TopPanel() : nullptr;
        _summary.Set("activePanel", panel ? panel->ClassName() : "");
        // The match's events; 0 in a run without a match controller.
        const MatchStats stats = Game::Instance() ? Game::Instance()->Stats() : MatchStats{};
        _summary.Set("throws", stats.throws);
        _summary.Set("goals", stats.goals);
        _summary.Set("perfect", stats.perfect);
        _summary.Set("bouncing", stats.bouncing);
        _summary.Set("lucky", stats.lucky);
        _summary.Set("misses", stats.misses);
        _summary.Set("predicted", stats.predicted);
        _summary.Set("predictionMatches", stats.predictionMatches);
        _summary.Set("meanAimFrameUs", std::round(_aimCosts.MeanUs() * 10.0) / 10.0);
        _summary.Set("levelStart", _levelStart.value_or(0));
        _summary.Set("levelsWon", stats.levelsWon);
        _summary.Set("restarts", stats.restarts);
        _summary.Set("continues", stats.continues);
        _summary.Set("skips", stats.skips);
        _summary.Set("mutatedThrows", stats.mutatedThrows);
        _summary.Set("playSeconds", std::round(_playTime.Seconds() * 100.0) / 100.0);
        _analytics.Summarise(_summary);
        _desktop.WriteSummary(_summary);
    }

    // The profile's current level as the save file holds it now; 0 without a readable file.
    void WriteSavedSummary() {
        const std::filesystem::path file = _dataDir / profile::ProfileSaveLoad::kSaveFileName;
        std::int32_t levelEnd = 0;
        if (std::ifstream in{file, std::ios::binary}) {
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            try {
                levelEnd = profile::DeSerialize<profile::Profile>(bytes).currentLevel;
            } catch (const std::exception& error) {
                spdlog::error("[Application] the saved profile {} cannot be read: {}", file.string(), error.what());
            }
        }
        _summary.Set("levelEnd", levelEnd);
    }

    const AppOptions& _options;
    platform::JsonRemoteSettings& _remoteSettings;
    std::filesystem::path _dataDir;                  // the match controller loads and saves the profile there
    std::filesystem::path _assetsDir;
    RunAnalytics _analytics;                         // its analytics go to GameServices in Run
    DesktopServices _desktop;                        // server time, rating prompt, leaderboard; outlives `services`'s users
    engine::DisplaySettings _display;                // the screen as the game sees it; headless: 1280 x 720
    std::unique_ptr<engine::Window> _window;         // null in headless runs
    std::unique_ptr<engine::Renderer> _renderer;     // null in headless runs
    std::unique_ptr<engine::ui::UiHost> _ui;         // headless or windowed; before the window goes
    platform::HouseAds* _houseAds = nullptr;         // the ads service's; drawn over the UI
    PlayTime _playTime;
    engine::SceneRenderCollector _collector;
    engine::InputSystem _input;
    engine::SdlInputTranslator _sdlInput;
    std::optional<engine::PointerReplay> _replay;
    std::optional<engine::PointerRecorder> _recorder;
    bool _quitRequested = false;                     // the game asked to quit
    bool _applicationPaused = false;                 // sent to the background (minimised)
    engine::FrameCosts _costs;
    engine::FrameCosts _aimCosts{0};                 // the frames of an aim (the preview drawn)
    std::unique_ptr<GameBot> _bot;                   // --autoplay
    std::optional<std::int32_t> _levelStart;         // the match's current level when it first appeared
    std::int64_t _botMicros = 0;                     // the bot's share of this frame
    engine::RunSummary _summary;
    std::chrono::steady_clock::time_point _nextFrame = std::chrono::steady_clock::now();
};

// The scenes `--scene` may name, from a scratch engine that opens none of them.
std::vector<std::string> RegisteredSceneNames(const std::filesystem::path& assetsDir) {
    GameServices services = GameServices::LogOnly();
    engine::EngineDefinition definition;
    definition.assetsRoot = assetsDir;
    engine::Engine scratch(std::move(definition));
    RegisterGame(scratch, services);
    RegisterDevScenes(scratch, services);
    return scratch.Scenes().Registry().Names();
}

// --aim-windows: a line per hoop, then the summary with the narrowest window. The levels are
// played on profiles of the report's own, in a scratch folder removed afterwards.
int RunAimWindowReport(std::pair<int, int> levels, const std::filesystem::path& assetsDir) {
    std::string scratch = (std::filesystem::temp_directory_path() / "hoopstreet-aim-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::fprintf(stderr, "hoopstreet: cannot make a scratch folder in %s\n",
                     std::filesystem::temp_directory_path().string().c_str());
        return 1;
    }
    AimWindowReportOptions report;
    report.assetsRoot = assetsDir;
    report.scratchDir = scratch;
    report.firstLevel = levels.first;
    report.lastLevel = levels.second;
    std::printf("level ring best_dx best_dy width length scoring\n");
    const auto windows = ReportAimWindows(report, std::cout);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (!windows) return 1;
    engine::RunSummary summary;
    summary.Set("aimWindows", static_cast<std::int64_t>(windows->size()));
    int width = windows->empty() ? 0 : windows->front().width, length = windows->empty() ? 0 : windows->front().length;
    for (const AimWindow& window : *windows) {
        width = std::min(width, window.width);
        length = std::min(length, window.length);
    }
    summary.Set("smallestWidth", width);
    summary.Set("smallestLength", length);
    std::cout << summary.Line() << std::endl;
    return 0;
}

} // namespace

int RunApplication(const AppOptions& options) {
    const auto assets = platform::ResolveAssetsDirectory(platform::RunningProgramAssetsLookup(options.assetsDir));
    if (!assets.path) {
        std::fprintf(stderr, "hoopstreet: %s\n", assets.error.c_str());
        return 1;
    }
    if (options.scene) {
        // Bad usage: one line and exit 2, before anything starts.
        const std::vector<std::string> names = RegisteredSceneNames(*assets.path);
        if (std::find(names.begin(), names.end(), *options.scene) == names.end()) {
            std::string known;
            for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "hoopstreet: no scene named \"%s\"; known scenes: %s\n", options.scene->c_str(),
                         known.c_str());
            return 2;
        }
    }
    const auto dataDir = platform::ResolveDataDirectory(options.dataDir);
    if (!dataDir.path) {
        std::fprintf(stderr, "hoopstreet: %s\n", dataDir.error.c_str());
        return 1;
    }
    platform::InitLogging(*dataDir.path);
    if (!options.scene || *options.scene == "Boot" || *options.scene == "Game") {
        // Without its scenes, ring point, catalogue or progression the game cannot run: one line, and stop.
        const GameContentCheck content = CheckGameContent(*assets.path);
        if (!content.missing.empty()) {
            for (const auto& [level, line] : content.problems) spdlog::log(level, "{}", line);
            std::fprintf(stderr, "hoopstreet: the game cannot run: %s\n", platform::EscapeForLog(content.missing).c_str());
            platform::ShutdownLogging();
            return 1;
        }
    }

    const bool deterministic = options.headless;
    const std::uint64_t seed = options.seed ? *options.seed
                               : deterministic ? kDefaultHeadlessSeed
                                               : engine::GlobalRandom::SeedForNewGenerator();
    engine::GlobalRandom::Seed(seed, deterministic);
    spdlog::info("[Application] Hoop Street {}, {} run, data in {}, seed {}", HS_VERSION,
                 options.headless ? "headless" : "windowed", dataDir.path->string(), seed);
    spdlog::info("[Application] assets in {} ({})", assets.path->string(), assets.source);

    // Remote values: --remote-settings, else the source in the game's settings; the last good
    // document is cached in the data directory. A file and the cache are read here, before any
    // scene; a URL is fetched in the background.
    platform::RemoteSettingsOptions remote;
    remote.ReadFile(*assets.path / "Settings" / "RemoteSettings.json");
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
    if (options.aimWindows) {
        const int exitCode = RunAimWindowReport(*options.aimWindows, *assets.path);
        DateTimeWrapper::UseClock(nullptr);
        platform::ShutdownLogging();
        return exitCode;
    }
    if (options.startLevel)
        spdlog::info("[Application] --level {}: the run starts at level {}", *options.startLevel, *options.startLevel);
    const int exitCode = Application(options, remoteSettings, *dataDir.path, *assets.path).Run();
    DateTimeWrapper::UseClock(nullptr);
    platform::ShutdownLogging();
    return exitCode;
}
