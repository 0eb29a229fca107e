#pragma once

#include "engine/audio/SoundClip.h"

#include <memory>
#include <string>

namespace engine::audio {

// Where the audio system's sounds go: a device (MixerAudioOutput) or a recording stand-in
// (RecordingAudioOutput). Main thread only. The caller keeps every clip it hands to Play alive
// for as long as the output lives.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts `clip` once at `gain` (0..1) and `pan` (-1 left .. 1 right). False when it could
    // not start (no device, every voice busy).
    virtual bool Play(const SoundClip& clip, float gain, float pan) = 0;
    // Plays `clip` over and over from its start (replacing the loop there was), at the loop gain.
    virtual void StartLoop(std::shared_ptr<const SoundClip> clip) = 0;
    // The loop's level, 0..1; a device follows it over a few milliseconds, without a click.
    virtual void SetLoopGain(float gain) = 0;
    // Everything playing holds (a paused device plays silence) until unpaused.
    virtual void SetPaused(bool paused) = 0;
    // Once per frame: device upkeep (a removed device is reopened).
    virtual void Update(double realDeltaSeconds) = 0;
    // The driver the device plays through ("pulseaudio", "alsa", "disk"); "" without a device.
    virtual std::string DriverName() const = 0;
};

} // namespace engine::audio
