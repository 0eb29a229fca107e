#pragma once

#include "engine/audio/AudioOutput.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
union SDL_Event;

namespace engine::audio {

// The machine's sound device through SDL_mixer: 48 kHz, stereo, signed 16-bit (the driver is
// SDL's choice, or SDL_AUDIODRIVER's), kVoices voices for effects and one channel for the loop.
//
//   opened          "[Audio] opened <driver>: 48000 Hz, 2 channels" once it plays (silence
//                   until something is started)
//   no device       silent for the run; one log line
//   device removed  (SDL reports an output device gone) closed at the next Update, opened again
//                   at once and then every kReopenSeconds until one takes it (a failure is
//                   logged once per loss); the loop starts over on the new device
//
// The loop's gain is applied on the audio thread, ramped over kLoopRampSeconds, so ducking and
// the music switch never click. Everything else runs on the main thread.
class MixerAudioOutput final : public AudioOutput {
public:
    static constexpr int kVoices = 24;
    static constexpr int kChunkFrames = 1024;   // a buffer of about 21 ms
    static constexpr double kReopenSeconds = 2.0;
    static constexpr float kLoopRampSeconds = 0.03f;

    MixerAudioOutput();
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    bool Play(const SoundClip& clip, float gain, float pan) override;
    void StartLoop(std::shared_ptr<const SoundClip> clip) override;
    void SetLoopGain(float gain) override;
    void SetPaused(bool paused) override;
    void Update(double realDeltaSeconds) override;
    std::string DriverName() const override { return _driver; }

    bool IsOpen() const { return _open; }
    int TimesOpened() const { return _timesOpened; }

private:
    // The loop's gain: the main thread sets the target, the audio thread moves towards it.
    struct LoopRamp {
        std::atomic<float> target{0.0f};
        float current = 0.0f;
    };

    bool Open();
    void Close();
    bool Failed(const std::string& error);
    Mix_Chunk* ChunkFor(const SoundClip& clip);
    void StartLoopChannel();
    static int WatchEvents(void* self, SDL_Event* event);
    static void ApplyLoopGain(int channel, void* stream, int bytes, void* ramp);

    bool _open = false;
    bool _reopening = false;       // the device was removed and none has taken its place yet
    double _retryIn = 0.0;         // real seconds to the next attempt
    bool _failureLogged = false;
    std::atomic<bool> _deviceRemoved{false};   // set on SDL's event thread
    std::string _driver;
    int _timesOpened = 0;
    bool _paused = false;
    std::unordered_map<const SoundClip*, Mix_Chunk*> _chunks;   // over the clips' own samples
    std::shared_ptr<const SoundClip> _loop;
    std::unique_ptr<LoopRamp> _ramp = std::make_unique<LoopRamp>();
};

} // namespace engine::audio
