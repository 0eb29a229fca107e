#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::audio {

namespace {

constexpr int kLoopChannel = 0;   // reserved: effects never take it

} // namespace

MixerAudioOutput::MixerAudioOutput() {
    SDL_AddEventWatch(&MixerAudioOutput::WatchEvents, this);
    Open();
}

MixerAudioOutput::~MixerAudioOutput() {
    if (_open) Close();
    SDL_DelEventWatch(&MixerAudioOutput::WatchEvents, this);
}

int MixerAudioOutput::WatchEvents(void* self, SDL_Event* event) {
    // SDL's audio thread reports a lost device: only a flag may be touched here.
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0)
        static_cast<MixerAudioOutput*>(self)->_deviceRemoved = true;
    return 0;
}

bool MixerAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failed(SDL_GetError());
    _ramp->current = 0.0f;   // no audio thread runs yet: a new device fades the loop in
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Failed(error);
    }
    Mix_AllocateChannels(kVoices + 1);
    Mix_ReserveChannels(1);
    Mix_RegisterEffect(kLoopChannel, &MixerAudioOutput::ApplyLoopGain, nullptr, _ramp.get());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    _open = true;
    _failureLogged = false;
    ++_timesOpened;
    if (_paused) Mix_Pause(-1);
    if (_loop) StartLoopChannel();
    spdlog::info("[Audio] opened {}: {} Hz, {} channels", _driver, frequency, channels);
    return true;
}

bool MixerAudioOutput::Failed(const std::string& error) {
    if (!_failureLogged) {
        if (_reopening) {
            spdlog::warn("[Audio] no output device to play on ({}); trying again every {} s", error, kReopenSeconds);
        } else {
            spdlog::warn("[Audio] no output device ({}); the game plays without sound", error);
        }
        _failureLogged = true;
    }
    return false;
}

void MixerAudioOutput::Close() {
    Mix_HaltChannel(-1);
    for (const auto& [clip, chunk] : _chunks) Mix_FreeChunk(chunk);   // the samples stay the clips'
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    _driver.clear();
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const SoundClip& clip) {
    if (const auto found = _chunks.find(&clip); found != _chunks.end()) return found->second;
    // Device format equals clip format (both fixed at 48 kHz stereo 16-bit), so the chunk can
    // play the clip's samples where they are.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
    if (!chunk) {
        spdlog::warn("[Audio] {} cannot be played: {}", clip.name, Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(&clip, chunk);
    return chunk;
}

bool MixerAudioOutput::Play(const SoundClip& clip, float gain, float pan) {
    if (!_open || clip.samples.empty()) return false;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    int channel = -1;
    for (int c = kLoopChannel + 1; c <= kVoices && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return false;
    // Volume and balance are set while the voice is idle, so its first buffer has them already.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full level in the middle; towards a side the far channel fades out.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, std::cos(angle) * 1.41421356f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, std::sin(angle) * 1.41421356f)));
    Mix_SetPanning(channel, left, right);
    return Mix_PlayChannel(channel, chunk, 0) == channel;
}

void MixerAudioOutput::StartLoop(std::shared_ptr<const SoundClip> clip) {
    if (_loop) {
        // The old loop's samples go with it: its chunk must not outlive them.
        if (_open) Mix_HaltChannel(kLoopChannel);
        if (const auto found = _chunks.find(_loop.get()); found != _chunks.end()) {
            Mix_FreeChunk(found->second);
            _chunks.erase(found);
        }
    }
    _loop = std::move(clip);
    if (_open) StartLoopChannel();
}

void MixerAudioOutput::StartLoopChannel() {
    Mix_HaltChannel(kLoopChannel);
    if (!_loop || _loop->samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(*_loop);
    if (!chunk) return;
    // SDL_mixer restarts a looping chunk at the very next sample: the loop plays without a gap.
    if (Mix_PlayChannel(kLoopChannel, chunk, -1) != kLoopChannel) {
        spdlog::warn("[Audio] the loop {} does not start: {}", _loop->name, Mix_GetError());
        return;
    }
    if (_paused) Mix_Pause(kLoopChannel);
}

void MixerAudioOutput::SetLoopGain(float gain) { _ramp->target.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed); }

void MixerAudioOutput::ApplyLoopGain(int, void* stream, int bytes, void* data) {
    auto* ramp = static_cast<LoopRamp*>(data);
    auto* samples = static_cast<std::int16_t*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kChannels);
    const float target = ramp->target.load(std::memory_order_relaxed);
    const float step = 1.0f / (kLoopRampSeconds * static_cast<float>(kSampleRate));
    float gain = ramp->current;
    for (int f = 0; f < frames; ++f) {
        gain = gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
        samples[2 * f] = static_cast<std::int16_t>(static_cast<float>(samples[2 * f]) * gain);
        samples[2 * f + 1] = static_cast<std::int16_t>(static_cast<float>(samples[2 * f + 1]) * gain);
    }
    ramp->current = gain;
}

void MixerAudioOutput::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (!_open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void MixerAudioOutput::Update(double realDeltaSeconds) {
    if (_deviceRemoved.exchange(false) && _open) {
        spdlog::warn("[Audio] the output device ({}) was removed; opening one again", _driver);
        Close();
        _reopening = true;
        _retryIn = 0.0;
    }
    if (!_reopening) return;
    _retryIn -= realDeltaSeconds;
    if (_retryIn > 0.0) return;
    if (Open()) {
        _reopening = false;
    } else {
        _retryIn = kReopenSeconds;
    }
}

} // namespace engine::audio
