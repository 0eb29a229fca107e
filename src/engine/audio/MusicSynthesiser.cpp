#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::audio {

namespace {

// One hit of a track: which pitch, when and for how long (beats), how hard.
struct NoteEvent {
    float at;
    float pitch;
    float beats;
    float velocity;
};

std::vector<NoteEvent> EventsOf(const MusicTrack& track, float loopBeats) {
    std::vector<NoteEvent> once;
    for (const MusicNote& note : track.notes)
        for (const float pitch : note.pitches) once.push_back({note.at, pitch, note.beats, note.velocity});
    for (std::size_t i = 0; i < track.steps.size(); ++i) {
        const char step = track.steps[i];
        if (step == '.') continue;
        once.push_back({static_cast<float>(i) * track.stepBeats, track.stepPitch, track.stepLength, step == 'X' ? 1.0f : 0.7f});
    }
    const float span = track.repeatBeats > 0.0f ? track.repeatBeats : loopBeats;
    std::vector<NoteEvent> all;
    for (float offset = 0.0f; offset < loopBeats; offset += span)
        for (const NoteEvent& event : once)
            if (offset + event.at < loopBeats) all.push_back({offset + event.at, event.pitch, event.beats, event.velocity});
    return all;
}

// Adds `voice` into the loop from frame `start`, carrying what runs past the end round to the start.
void MixWrapped(const std::vector<float>& voice, std::size_t start, float leftGain, float rightGain, std::vector<float>& left,
                std::vector<float>& right) {
    const std::size_t frames = left.size();
    std::size_t at = start % frames;
    for (const float s : voice) {
        left[at] += s * leftGain;
        right[at] += s * rightGain;
        if (++at == frames) at = 0;
    }
}

} // namespace

SoundClip SynthesiseMusic(const MusicRecipe& music) {
    const auto frames = static_cast<std::size_t>(music.LoopFrames());
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    const float beat = music.BeatSeconds();
    // A hit of the same instrument, pitch and length sounds the same each time (as a drum
    // machine's does): it is rendered once.
    std::map<std::tuple<const VoiceRecipe*, float, float>, std::vector<float>> rendered;
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        const MusicTrack& track = music.tracks[t];
        const VoiceRecipe& voice = music.instruments.at(track.instrument);
        // The same balance law as the mixer's: full level in the middle, the far side fading out.
        const float angle = (track.pan + 1.0f) * 0.78539816f;
        const float leftGain = track.gain * std::min(1.0f, std::cos(angle) * 1.41421356f);
        const float rightGain = track.gain * std::min(1.0f, std::sin(angle) * 1.41421356f);
        for (const NoteEvent& event : EventsOf(track, music.LoopBeats())) {
            auto [found, fresh] = rendered.try_emplace({&voice, event.pitch, event.beats});
            if (fresh)
                found->second = RenderVoice(voice, event.pitch, event.beats * beat,
                                            static_cast<std::uint32_t>(music.seed) * 31u + static_cast<std::uint32_t>(t));
            const auto start = static_cast<std::size_t>(std::lround(static_cast<double>(event.at) * beat * kSampleRate));
            MixWrapped(found->second, start, leftGain * event.velocity, rightGain * event.velocity, left, right);
        }
    }
    return ToClip(music.name, left, right, music.peakDb);
}

} // namespace engine::audio
