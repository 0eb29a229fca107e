#pragma once

#include "settings/AudioSettings.h"

#include <memory>

namespace engine {
class Engine;
class RunSummary;
}
namespace engine::audio {
class AudioOutput;
class AudioSystem;
}

// The run's sound as the game sets it up:
//
//   Start       the player's volumes read; the effects of "Audio/Sounds" and the loop of
//               "Audio/Music" synthesised on a worker; the music loops from the frame it is
//               ready, in every scene, until the run ends
//   Frame       after each frame: the player's switches and volumes applied (AudioSettings),
//               everything held while the program pauses it (the application in the
//               background, an ad on the screen), the music's duck and the device kept up
//   summary     "sounds", "soundsMuted", "audioDriver", "soundVolume", "musicVolume"
//
// Components reach the audio as Engine::Audio() while this lives.
class GameAudio {
public:
    static constexpr const char* kSoundsPath = "Audio/Sounds";
    static constexpr const char* kMusicPath = "Audio/Music";

    GameAudio(engine::Engine& engine, std::unique_ptr<engine::audio::AudioOutput> output, AudioSettings settings);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    void Start();
    // `player`: the profile the run plays on (null while none is loaded).
    void Frame(const profile::Profile* player, bool paused, double realDeltaSeconds);
    // The UI's click (the UI host's click handler).
    void OnUiClick();

    AudioSettings& Settings() { return _settings; }
    engine::audio::AudioSystem& System() { return *_audio; }
    void WriteSummary(engine::RunSummary& summary) const;

private:
    engine::Engine& _engine;
    std::unique_ptr<engine::audio::AudioSystem> _audio;
    AudioSettings _settings;
};
