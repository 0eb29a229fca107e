#pragma once

// The headless game with the throwing bot's hand on the input and, when asked for, the
// program's audio on the recording stand-in, run after every frame.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameAudio.h"
#include "core/GameServices.h"
#include "core/ThrowBot.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "support/HeadlessGame.h"

struct GameRun {
    enum class Audio { None, Recorded };

    // The game scene on `dataDir`, three frames in.
    explicit GameRun(const std::filesystem::path& dataDir) : GameRun(dataDir, "Game", Audio::None) {}
    // `scene` (a dev scene plays on an unsaved profile without `dataDir`), three frames in.
    GameRun(std::optional<std::filesystem::path> dataDir, const std::string& scene, Audio audio)
        : game({.dataDir = std::move(dataDir), .seed = 7}) {
        bot = std::make_unique<ThrowBot>(1.0f);   // after the seed: its hand draws from it
        if (audio == Audio::Recorded) {
            auto output = std::make_unique<engine::audio::RecordingAudioOutput>();
            recording = output.get();
            sound = std::make_unique<GameAudio>(game.Engine(), std::move(output), AudioSettings(std::nullopt, {}));
            services.audio = &sound->Settings();
            sound->Start();
        }
        game.Open(scene);
        Frames(3);
    }
    ~GameRun() {
        sound.reset();
        game.Quit();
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
    // One frame of the game, then the audio as the program runs it after every frame.
    void Frame(bool throwing = false) {
        if (Game* match = game.Match(); match && throwing) {
            std::vector<engine::PointerSample> samples;
            bot->Frame(*match, game.Input().Screen(), samples);
            for (const engine::PointerSample& sample : samples) game.Pointer(sample.action, sample.position);
        }
        game.Frame();
        if (sound) sound->Frame(services.match->PlayerProfile(), false, 1.0 / 60.0);
    }
    Game& Match() const { return *game.Match(); }

    testing_support::HeadlessGame game;
    GameServices& services = game.services;
    std::unique_ptr<ThrowBot> bot;
    std::unique_ptr<GameAudio> sound;                       // with Audio::Recorded
    engine::audio::RecordingAudioOutput* recording = nullptr;
};
