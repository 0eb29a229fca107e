#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// Every clip, and the output device, run at this rate in stereo with signed 16-bit samples.
inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

// A finished sound: interleaved stereo frames (left, right) at kSampleRate. Immutable once made;
// whoever plays it keeps it alive while it may play.
struct SoundClip {
    std::string name;
    std::vector<std::int16_t> samples;   // kChannels per frame

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / kChannels; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

// A named sound as the game plays it: its variants (a bounce sounds a little different each
// time), each also at `pitchSteps` semitones above (a series that climbs). Clip of variant v at
// step s: clips[s * variants + v].
struct SoundSet {
    std::string name;
    int variants = 1;
    int pitchSteps = 0;
    bool ducksMusic = false;   // the music steps back while it plays (jingles)
    std::vector<SoundClip> clips;

    const SoundClip& Clip(int variant, int pitchStep) const;
};

struct SoundBank {
    std::vector<SoundSet> sounds;
};

} // namespace engine::audio
