#pragma once

// Recipes the synthesiser makes sounds from: JSON under the assets root (no recorded audio
// anywhere). Times are seconds, frequencies Hz, gains linear, levels dBFS.
//
//   sound    {"name", "pitch", "seed", "peakDb", "variants", "variantSemitones", "pitchSteps",
//             "ducksMusic", "layers": [layer...]}
//   layer    {"wave": "sine|triangle|saw|square|noise", "at", "semitones", "ratio", "glideFrom",
//             "glide", "vibratoHz", "vibratoSemitones", "attack", "hold", "release", "gain",
//             "filter": "none|lowpass|highpass|bandpass", "cutoff", "cutoffTo", "q", "drive"}
//   music    {"name", "bpm", "bars", "beatsPerBar", "seed", "peakDb",
//             "instruments": {name: {"layers": [layer...]}}, "tracks": [track...]}
//   track    {"instrument", "gain", "pan", "repeatBeats", "notes": [note...],
//             "steps", "stepBeats", "stepPitch", "stepLength"}
//   note     [pitch or [pitches], at (beats), length (beats), velocity (optional)]
//
// A pitch is a number of Hz or a note name: "A4" is 440 Hz, "C#3", "Bb2".

#include "engine/assets/JsonReader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

enum class Wave : std::uint8_t { Sine, Triangle, Saw, Square, Noise };
enum class FilterType : std::uint8_t { None, LowPass, HighPass, BandPass };

// The frequency of a note name ("A4" = 440 Hz, "C4" = middle C, sharps '#', flats 'b');
// nullopt for anything else.
std::optional<float> NoteFrequency(std::string_view name);

// One layer of a voice: an oscillator (or noise) through an optional filter, shaped by an
// envelope: a linear rise over `attack`, `hold` at full level, then an exponential fall that is
// 60 dB down after `release`.
struct LayerRecipe {
    Wave wave = Wave::Sine;
    float at = 0.0f;               // start after the voice starts
    float semitones = 0.0f;        // interval above the voice's pitch
    float ratio = 1.0f;            // and a factor on it (inharmonic partials of a bell or a rim)
    float glideFrom = 1.0f;        // the frequency starts this many times higher and glides down
    float glide = 0.0f;            // to its own over this long (0: no glide)
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float attack = 0.002f;
    float hold = 0.0f;
    float release = 0.1f;
    float gain = 1.0f;
    FilterType filter = FilterType::None;
    float cutoff = 1000.0f;        // Hz at the start
    float cutoffTo = 0.0f;         // Hz at the end (swept exponentially); 0: fixed
    float q = 0.707f;
    float drive = 0.0f;            // soft clipping before the envelope: 0 clean, more is grittier

    // Seconds from the voice's start to this layer's end, its hold lengthened by `sustain`.
    float End(float sustain = 0.0f) const { return at + attack + hold + sustain + release; }
    bool ReadJson(const JsonReader& reader);
};

struct VoiceRecipe {
    std::vector<LayerRecipe> layers;

    float Duration(float sustain = 0.0f) const;
    bool ReadJson(const JsonReader& reader);
};

// An effect: its voice at `pitch`, made in `variants` (each with its own noise and a pitch
// spread over `variantSemitones`) and `pitchSteps` more times a semitone apart, each clip
// normalised to `peakDb`.
struct SoundRecipe {
    std::string name;
    float pitch = 440.0f;
    int seed = 1;
    float peakDb = -6.0f;
    int variants = 1;
    float variantSemitones = 0.0f;
    int pitchSteps = 0;
    bool ducksMusic = false;
    VoiceRecipe voice;

    bool ReadJson(const JsonReader& reader);
};

// A file of effects ("sounds": [...]), names unique.
struct SoundBankRecipe {
    std::vector<SoundRecipe> sounds;

    std::size_t ClipCount() const;
    bool ReadJson(const JsonReader& reader);
};

// A note of a music track: one pitch or a chord, placed and held in beats.
struct MusicNote {
    std::vector<float> pitches;   // Hz
    float at = 0.0f;
    float beats = 1.0f;
    float velocity = 1.0f;

    bool ReadJson(const JsonReader& reader);
};

// One instrument's part: its notes, and a drum grid (`steps`: 'X' an accented hit, 'x' a hit,
// '.' a rest, one step every `stepBeats`), both repeated every `repeatBeats` (0: played once).
struct MusicTrack {
    std::string instrument;
    float gain = 1.0f;
    float pan = 0.0f;              // -1 left .. 1 right
    float repeatBeats = 0.0f;
    std::vector<MusicNote> notes;
    std::string steps;
    float stepBeats = 0.25f;
    float stepPitch = 440.0f;
    float stepLength = 0.25f;      // beats each hit is held

    bool ReadJson(const JsonReader& reader);
};

// A loop of `bars` bars: the tracks' notes ring on across the loop's end into its start, so it
// plays on without a seam.
struct MusicRecipe {
    std::string name;
    float bpm = 120.0f;
    int bars = 8;
    int beatsPerBar = 4;
    int seed = 1;
    float peakDb = -6.0f;
    std::map<std::string, VoiceRecipe> instruments;
    std::vector<MusicTrack> tracks;

    float BeatSeconds() const { return 60.0f / bpm; }
    float LoopBeats() const { return static_cast<float>(bars * beatsPerBar); }
    std::int64_t LoopFrames() const;
    bool ReadJson(const JsonReader& reader);
};

} // namespace engine::audio
