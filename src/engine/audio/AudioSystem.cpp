#include "engine/audio/AudioSystem.h"

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : _output(std::move(output)) { _output->SetLoopGain(0.0f); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::AddSounds(SoundBank bank) {
    for (SoundSet& set : bank.sounds) {
        if (set.clips.empty() || set.clips.size() != static_cast<std::size_t>(set.variants * (set.pitchSteps + 1))) {
            spdlog::warn("[Audio] the sound {} has {} clips, not one per variant and pitch step; left out", set.name,
                         set.clips.size());
            continue;
        }
        if (_sounds.contains(set.name)) {
            spdlog::warn("[Audio] a second sound named {}; the first one stays", set.name);
            continue;
        }
        std::string name = set.name;
        _sounds.emplace(std::move(name), Sound{std::move(set)});
    }
}

bool AudioSystem::HasSound(std::string_view name) const { return _sounds.find(name) != _sounds.end(); }

void AudioSystem::StartMusic(SoundClip clip) {
    _music = std::make_shared<const SoundClip>(std::move(clip));
    _output->StartLoop(_music);
    _output->SetLoopGain(MusicGain());
}

bool AudioSystem::Play(std::string_view name, const PlayParams& params) {
    const auto found = _sounds.find(name);
    if (found == _sounds.end()) {
        if (_unknownLogged.emplace(name).second) spdlog::warn("[Audio] no sound named {}", name);
        return false;
    }
    if (!_sound.on) {
        ++_muted;
        return false;
    }
    if (_paused) return false;
    Sound& sound = found->second;
    int variant = params.variant;
    if (variant < 0) {
        variant = sound.next;
        sound.next = (sound.next + 1) % sound.set.variants;
    }
    const SoundClip& clip = sound.set.Clip(variant, params.pitchStep);
    const float gain = std::clamp(params.gain, 0.0f, 1.0f) * _sound.volume;
    if (!_output->Play(clip, gain, params.at ? PanFor(*params.at) : 0.0f)) return false;
    ++_started;
    if (sound.set.ducksMusic) _duckHold = std::max(_duckHold, clip.Seconds());
    return true;
}

void AudioSystem::SetBusOn(Bus bus, bool on) { State(bus).on = on; }
bool AudioSystem::BusOn(Bus bus) const { return State(bus).on; }
void AudioSystem::SetBusVolume(Bus bus, float gain) { State(bus).volume = std::clamp(gain, 0.0f, 1.0f); }
float AudioSystem::BusVolume(Bus bus) const { return State(bus).volume; }

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _output->SetPaused(paused);
}

void AudioSystem::SetListener(glm::vec3 position, glm::vec3 right) {
    _listener = position;
    const float length = glm::length(right);
    if (length > 1e-6f) _listenerRight = right / length;
}

float AudioSystem::PanFor(glm::vec3 at) const {
    const glm::vec3 offset = at - _listener;
    const float distance = glm::length(offset);
    if (distance < 1e-4f) return 0.0f;
    return std::clamp(glm::dot(offset, _listenerRight) / distance, -1.0f, 1.0f) * kMaxPan;
}

float AudioSystem::MusicGain() const { return _musicBus.on ? _musicBus.volume * _duck : 0.0f; }

void AudioSystem::Update(double realDeltaSeconds) {
    const double dt = std::max(0.0, realDeltaSeconds);
    // A paused game holds its jingle, and the duck with it.
    if (!_paused) _duckHold = std::max(0.0, _duckHold - dt);
    const float target = _duckHold > 0.0 ? kDuckedGain : 1.0f;
    const double tau = target < _duck ? kDuckAttack : kDuckRelease;
    _duck += (target - _duck) * static_cast<float>(1.0 - std::exp(-dt / tau));
    _output->SetLoopGain(MusicGain());
    _output->Update(dt);
}

} // namespace engine::audio
