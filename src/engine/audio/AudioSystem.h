#pragma once

// The program's sound: named effects on the sound bus, one music loop on the music bus, both
// through one output (a device, or the recording stand-in of headless runs).
//
//   Play(name)     starts the next variant of a named sound, at a gain and panned from where it
//                  is relative to the listener; refused (and counted as muted) while the sound
//                  bus is off, refused while paused
//   StartMusic     loops a clip from now on, in every scene
//   buses          on/off and volume each (linear gains; the caller applies a loudness curve)
//   ducking        a sound marked so lowers the music to kDuckedGain while it plays, then the
//                  music comes back over kDuckRelease seconds
//   Update         once per frame, in real time: the duck, the loop's gain, device upkeep
//
// Reached by components as Engine::Audio(). Main thread only.

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundClip.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine::audio {

enum class Bus : std::uint8_t { Sound, Music };

struct PlayParams {
    float gain = 1.0f;               // times the sound bus's volume
    std::optional<glm::vec3> at;     // where it sounds, in the world; none: in the middle
    int variant = -1;                // -1: the next in turn
    int pitchStep = 0;               // semitones up, within the sound's pitch steps
};

class AudioSystem {
public:
    static constexpr float kDuckedGain = 0.3f;     // about -10 dB
    static constexpr double kDuckAttack = 0.08;    // s, time constant down
    static constexpr double kDuckRelease = 0.6;    // s, time constant back up
    static constexpr float kMaxPan = 0.8f;         // a sound far to the side keeps a little of the other ear

    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Sounds playable by name from now on. A name already known keeps its first sound (logged).
    void AddSounds(SoundBank bank);
    bool HasSound(std::string_view name) const;
    // Loops `clip` on the music bus from now on, replacing the loop there was.
    void StartMusic(SoundClip clip);

    // True when the sound started.
    bool Play(std::string_view name, const PlayParams& params = {});

    void SetBusOn(Bus bus, bool on);
    bool BusOn(Bus bus) const;
    void SetBusVolume(Bus bus, float gain);
    float BusVolume(Bus bus) const;
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    // Where sounds are heard from: a position and the direction to its right (world).
    void SetListener(glm::vec3 position, glm::vec3 right);
    // -1 (left) .. 1 (right): where a sound at `at` sits for the listener.
    float PanFor(glm::vec3 at) const;

    void Update(double realDeltaSeconds);

    // Effects started, and effects asked for while the sound bus was off, since the start.
    std::int64_t SoundsStarted() const { return _started; }
    std::int64_t SoundsMuted() const { return _muted; }
    // The level the loop plays at now: the music bus's volume, switch and duck.
    float MusicGain() const;
    std::string DriverName() const { return _output->DriverName(); }

private:
    struct Sound {
        SoundSet set;
        int next = 0;   // the variant in turn
    };
    struct BusState {
        bool on = true;
        float volume = 1.0f;
    };

    BusState& State(Bus bus) { return bus == Bus::Sound ? _sound : _musicBus; }
    const BusState& State(Bus bus) const { return bus == Bus::Sound ? _sound : _musicBus; }

    // Clips are declared before the output, which plays from them: it goes first.
    std::map<std::string, Sound, std::less<>> _sounds;
    std::shared_ptr<const SoundClip> _music;
    std::unique_ptr<AudioOutput> _output;
    BusState _sound;
    BusState _musicBus;
    bool _paused = false;
    double _duckHold = 0.0;   // s a ducking sound still plays
    float _duck = 1.0f;
    glm::vec3 _listener{0.0f};
    glm::vec3 _listenerRight{1.0f, 0.0f, 0.0f};
    std::int64_t _started = 0;
    std::int64_t _muted = 0;
    std::set<std::string, std::less<>> _unknownLogged;
};

} // namespace engine::audio
