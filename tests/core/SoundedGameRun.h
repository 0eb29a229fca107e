#pragma once

// One run of the program's scenes as the program runs them, headless: real physics, the real
// scenes and panels, a fixed 60 Hz clock, the throwing bot's hand on the input and, when asked
// for, the program's audio on the recording stand-in, run after every frame.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameAudio.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/ThrowBot.h"
#include "devscenes/DevScenes.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GlobalRandom.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/time/Clock.h"
#include "ui/Panel.h"
#include "ui/UIController.h"

struct SoundedGameRun {
    enum class Audio { None, Recorded };

    // The game scene on `dataDir`, three frames in.
    explicit SoundedGameRun(const std::filesystem::path& dataDir) : SoundedGameRun(dataDir, "Game", Audio::None) {}
    // `scene` (a dev scene plays on an unsaved profile without `dataDir`), three frames in.
    SoundedGameRun(std::optional<std::filesystem::path> dataDir, const std::string& scene, Audio audio) {
        // A new run: the controller's statics start as a fresh process has them.
        Game::currentLevel = 1;
        Game::isPlaying = false;
        engine::GlobalRandom::Seed(7, true);
        bot = std::make_unique<ThrowBot>(1.0f);   // after the seed: its hand draws from it
        engine::EngineDefinition definition;
        definition.assetsRoot = HS_ASSETS_DIR;
        definition.deterministic = true;
        definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
        engine = std::make_unique<engine::Engine>(std::move(definition));
        if (audio == Audio::Recorded) {
            auto output = std::make_unique<engine::audio::RecordingAudioOutput>();
            recording = output.get();
            sound = std::make_unique<GameAudio>(*engine, std::move(output), AudioSettings(std::nullopt, {}));
            services.audio = &sound->Settings();
            sound->Start();
        }
        GameSceneOptions options;
        options.dataDir = dataDir;
        RegisterGame(*engine, services, options);
        RegisterDevScenes(*engine, services);
        engine->Scenes().LoadScene(scene);
        Frames(3);
    }
    ~SoundedGameRun() {
        sound.reset();
        engine->SendApplicationQuit();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames, the bot throwing, until `done` holds or `limit` frames have passed.
    template <class Done>
    bool PlayUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame(true);
        }
        return done();
    }
    void Frame(bool throwing = false) {
        if (Game* game = Game::Instance(); game && throwing) {
            std::vector<engine::PointerSample> samples;
            bot->Frame(*game, input.Screen(), samples);
            for (const engine::PointerSample& sample : samples) input.Push(engine::InputEvent::Pointer(sample.action, sample.position));
        }
        input.Dispatch(*engine);
        engine->RunFrame();
        input.EndUiFrame(false);
        if (sound) sound->Frame(services.match->PlayerProfile(), false, 1.0 / 60.0);
    }
    Game& Match() const { return *Game::Instance(); }
    // The class of the panel on top of the UI stack; empty without one.
    static std::string TopPanel() {
        const UIController* ui = UIController::Instance();
        const Panel* top = ui ? ui->TopPanel() : nullptr;
        return top ? top->ClassName() : std::string();
    }

    GameServices services = GameServices::LogOnly();   // outlives the engine's scenes
    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem input;
    std::unique_ptr<ThrowBot> bot;
    std::unique_ptr<GameAudio> sound;                       // with Audio::Recorded
    engine::audio::RecordingAudioOutput* recording = nullptr;
};
