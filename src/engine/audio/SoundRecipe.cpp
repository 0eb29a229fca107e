#include "engine/audio/SoundRecipe.h"

#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <set>
#include <utility>

namespace engine::audio {

namespace {

constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{
    {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square}, {"noise", Wave::Noise}}};
constexpr std::array<std::pair<std::string_view, FilterType>, 4> kFilters{{
    {"none", FilterType::None}, {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass},
    {"bandpass", FilterType::BandPass}}};

// A pitch: Hz, or a note name.
bool ReadPitch(const JsonReader& reader, float& out) {
    if (reader.Value().is_string()) {
        const auto hz = NoteFrequency(reader.Value().get_ref<const std::string&>());
        if (!hz) return reader.Fail("is no note name (such as \"A4\", \"C#3\", \"Bb2\")");
        out = *hz;
        return true;
    }
    if (!reader.Read(out)) return false;
    if (!(out >= 10.0f && out <= 20000.0f)) return reader.Fail("must be from 10 to 20000 Hz");
    return true;
}

bool OptionalPitch(const JsonReader& fields, std::string_view key, float& out) {
    return !fields.Has(key) || ReadPitch(fields.At(key), out);
}

// A misspelt key would be read as its default without a word: refuse keys the recipe does not have.
bool OnlyKnownKeys(const JsonReader& fields, std::initializer_list<std::string_view> known) {
    if (!fields.ExpectObject()) return false;
    for (const auto& item : fields.Value().items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            return fields.FailAt(item.key(), "is not a key of this recipe");
    return true;
}

bool AtLeast(const JsonReader& fields, std::string_view key, float value, float low) {
    return value >= low || fields.FailAt(key, "must be at least " + std::to_string(low));
}

} // namespace

std::optional<float> NoteFrequency(std::string_view name) {
    constexpr std::array<int, 7> kSemitones{9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[static_cast<std::size_t>(letter - 'A')];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    const int octave = name[i] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

bool LayerRecipe::ReadJson(const JsonReader& fields) {
    if (!OnlyKnownKeys(fields, {"wave", "at", "semitones", "ratio", "glideFrom", "glide", "vibratoHz", "vibratoSemitones",
                                "attack", "hold", "release", "gain", "filter", "cutoff", "cutoffTo", "q", "drive"}) ||
        !OptionalName(fields, "wave", wave, kWaves) || !fields.Optional("at", at) ||
        !fields.Optional("semitones", semitones) || !fields.Optional("ratio", ratio) ||
        !fields.Optional("glideFrom", glideFrom) || !fields.Optional("glide", glide) ||
        !fields.Optional("vibratoHz", vibratoHz) || !fields.Optional("vibratoSemitones", vibratoSemitones) ||
        !fields.Optional("attack", attack) || !fields.Optional("hold", hold) || !fields.Optional("release", release) ||
        !fields.Optional("gain", gain) || !OptionalName(fields, "filter", filter, kFilters) ||
        !OptionalPitch(fields, "cutoff", cutoff) || !OptionalPitch(fields, "cutoffTo", cutoffTo) ||
        !fields.Optional("q", q) || !fields.Optional("drive", drive))
        return false;
    if (fields.Has("cutoffTo") && filter == FilterType::None) return fields.FailAt("cutoffTo", "needs a filter");
    return AtLeast(fields, "at", at, 0.0f) && AtLeast(fields, "attack", attack, 0.0f) &&
           AtLeast(fields, "hold", hold, 0.0f) && AtLeast(fields, "release", release, 0.001f) &&
           AtLeast(fields, "gain", gain, 0.0f) && AtLeast(fields, "ratio", ratio, 0.01f) &&
           AtLeast(fields, "glideFrom", glideFrom, 0.01f) && AtLeast(fields, "glide", glide, 0.0f) &&
           AtLeast(fields, "vibratoHz", vibratoHz, 0.0f) && AtLeast(fields, "q", q, 0.1f) &&
           AtLeast(fields, "drive", drive, 0.0f);
}

float VoiceRecipe::Duration(float sustain) const {
    float end = 0.0f;
    for (const LayerRecipe& layer : layers) end = std::max(end, layer.End(sustain));
    return end;
}

bool VoiceRecipe::ReadJson(const JsonReader& fields) {
    if (!fields.Required("layers", layers)) return false;
    return !layers.empty() || fields.FailAt("layers", "must have at least one layer");
}

bool SoundRecipe::ReadJson(const JsonReader& fields) {
    if (!OnlyKnownKeys(fields, {"name", "pitch", "seed", "peakDb", "variants", "variantSemitones", "pitchSteps",
                                "ducksMusic", "layers"}) ||
        !fields.Required("name", name) || !OptionalPitch(fields, "pitch", pitch) || !fields.Optional("seed", seed) ||
        !fields.Optional("peakDb", peakDb) || !fields.Optional("variants", variants) ||
        !fields.Optional("variantSemitones", variantSemitones) || !fields.Optional("pitchSteps", pitchSteps) ||
        !fields.Optional("ducksMusic", ducksMusic) || !voice.ReadJson(fields))
        return false;
    if (name.empty()) return fields.FailAt("name", "must not be empty");
    if (seed < 0) return fields.FailAt("seed", "must not be negative");
    if (!(peakDb >= -40.0f && peakDb <= 0.0f)) return fields.FailAt("peakDb", "must be from -40 to 0 dBFS");
    if (variants < 1 || variants > 16) return fields.FailAt("variants", "must be from 1 to 16");
    if (pitchSteps < 0 || pitchSteps > 24) return fields.FailAt("pitchSteps", "must be from 0 to 24");
    return true;
}

std::size_t SoundBankRecipe::ClipCount() const {
    std::size_t count = 0;
    for (const SoundRecipe& sound : sounds) count += static_cast<std::size_t>(sound.variants * (sound.pitchSteps + 1));
    return count;
}

bool SoundBankRecipe::ReadJson(const JsonReader& fields) {
    if (!fields.Required("sounds", sounds)) return false;
    std::set<std::string> names;
    for (const SoundRecipe& sound : sounds)
        if (!names.insert(sound.name).second) return fields.FailAt("sounds", "names \"" + sound.name + "\" twice");
    return true;
}

bool MusicNote::ReadJson(const JsonReader& reader) {
    if (!reader.IsArray() || reader.Size() < 3 || reader.Size() > 4)
        return reader.Fail("must be [pitch or [pitches], at, beats] or [..., velocity]");
    const JsonReader pitch = reader.At(std::size_t{0});
    pitches.clear();
    if (pitch.IsArray()) {
        pitches.resize(pitch.Size());
        for (std::size_t i = 0; i < pitches.size(); ++i)
            if (!ReadPitch(pitch.At(i), pitches[i])) return false;
        if (pitches.empty()) return pitch.Fail("must name at least one pitch");
    } else {
        pitches.resize(1);
        if (!ReadPitch(pitch, pitches[0])) return false;
    }
    if (!reader.At(std::size_t{1}).Read(at) || !reader.At(std::size_t{2}).Read(beats)) return false;
    if (reader.Size() == 4 && !reader.At(std::size_t{3}).Read(velocity)) return false;
    if (at < 0.0f) return reader.At(std::size_t{1}).Fail("must not be negative");
    if (!(beats > 0.0f)) return reader.At(std::size_t{2}).Fail("must be above 0");
    if (velocity < 0.0f) return reader.At(std::size_t{3}).Fail("must not be negative");
    return true;
}

bool MusicTrack::ReadJson(const JsonReader& fields) {
    if (!OnlyKnownKeys(fields, {"instrument", "gain", "pan", "repeatBeats", "notes", "steps", "stepBeats", "stepPitch",
                                "stepLength"}) ||
        !fields.Required("instrument", instrument) || !fields.Optional("gain", gain) || !fields.Optional("pan", pan) ||
        !fields.Optional("repeatBeats", repeatBeats) || !fields.Optional("notes", notes) ||
        !fields.Optional("steps", steps) || !fields.Optional("stepBeats", stepBeats) ||
        !OptionalPitch(fields, "stepPitch", stepPitch) || !fields.Optional("stepLength", stepLength))
        return false;
    if (notes.empty() && steps.empty()) return fields.FailAt("notes", "or \"steps\" must give the track something to play");
    if (steps.find_first_not_of("xX.") != std::string::npos) return fields.FailAt("steps", "may hold only 'X', 'x' and '.'");
    if (!(pan >= -1.0f && pan <= 1.0f)) return fields.FailAt("pan", "must be from -1 to 1");
    if (!(stepBeats > 0.0f) || !(stepLength > 0.0f)) return fields.FailAt("stepBeats", "and \"stepLength\" must be above 0");
    return AtLeast(fields, "gain", gain, 0.0f) && AtLeast(fields, "repeatBeats", repeatBeats, 0.0f);
}

std::int64_t MusicRecipe::LoopFrames() const {
    return std::llround(static_cast<double>(LoopBeats()) * 60.0 / static_cast<double>(bpm) * kSampleRate);
}

bool MusicRecipe::ReadJson(const JsonReader& fields) {
    if (!fields.Required("name", name) || !fields.Required("bpm", bpm) || !fields.Required("bars", bars) ||
        !fields.Optional("beatsPerBar", beatsPerBar) || !fields.Optional("seed", seed) ||
        !fields.Optional("peakDb", peakDb) || !fields.Required("tracks", tracks))
        return false;
    if (!(bpm >= 20.0f && bpm <= 300.0f)) return fields.FailAt("bpm", "must be from 20 to 300");
    if (bars < 1 || bars > 64 || beatsPerBar < 1 || beatsPerBar > 16)
        return fields.FailAt("bars", "must be from 1 to 64, of 1 to 16 beats");
    if (seed < 0) return fields.FailAt("seed", "must not be negative");
    if (!(peakDb >= -40.0f && peakDb <= 0.0f)) return fields.FailAt("peakDb", "must be from -40 to 0 dBFS");
    if (!fields.Has("instruments") || !fields.At("instruments").IsObject())
        return fields.FailAt("instruments", "must be an object of named voices");
    const JsonReader voices = fields.At("instruments");
    instruments.clear();
    for (const auto& item : voices.Value().items())
        if (!voices.At(item.key()).Read(instruments[item.key()])) return false;
    for (const MusicTrack& track : tracks)
        if (!instruments.contains(track.instrument))
            return fields.FailAt("tracks", "play \"" + track.instrument + "\", which no instrument is");
    if (tracks.empty()) return fields.FailAt("tracks", "must have at least one track");
    return true;
}

} // namespace engine::audio
