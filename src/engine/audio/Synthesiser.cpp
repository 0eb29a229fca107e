#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::audio {

namespace {

constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 6.283185307179586;
// The fall of a release: 60 dB, ln(1000).
constexpr double kSixtyDecibels = 6.907755278982137;
constexpr float kFadeInSeconds = 0.001f;
constexpr float kFadeOutSeconds = 0.004f;

// sin(2 pi phase) for a phase in turns [0, 1), from a table: the inner loop's one costly call.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) _values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float operator()(double phase) const {
        const double x = phase * kSize;
        const auto i = static_cast<std::size_t>(x);
        const float f = static_cast<float>(x - static_cast<double>(i));
        return _values[i] + (_values[i + 1] - _values[i]) * f;
    }

private:
    static constexpr int kSize = 4096;
    std::array<float, kSize + 1> _values{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// xorshift32: white noise in [-1, 1) from a seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {
        if (_state == 0) _state = 1;
    }
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t _state;
};

// The band-limiting correction of a hard edge at phase 0 (PolyBLEP), so saws and squares do
// not alias into a whistle.
float PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float Oscillate(Wave wave, double phase, double dt, Noise& noise) {
    switch (wave) {
        case Wave::Sine: return Sine()(phase);
        case Wave::Triangle: return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
        case Wave::Square: {
            double half = phase + 0.5;
            if (half >= 1.0) half -= 1.0;
            return (phase < 0.5 ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(half, dt);
        }
        case Wave::Noise: return noise.Next();
    }
    return 0.0f;
}

// A second-order filter (the audio cookbook's low-, high- and band-pass).
class Biquad {
public:
    void Set(FilterType type, double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
        const double w0 = kTwoPi * cutoff / kRate;
        const double cosw = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        switch (type) {
            case FilterType::LowPass: b0 = b2 = (1.0 - cosw) / 2.0; b1 = 1.0 - cosw; break;
            case FilterType::HighPass: b0 = b2 = (1.0 + cosw) / 2.0; b1 = -(1.0 + cosw); break;
            case FilterType::BandPass: b0 = alpha; b1 = 0.0; b2 = -alpha; break;
            case FilterType::None: b0 = 1.0; break;
        }
        const double a0 = 1.0 + alpha;
        _b0 = static_cast<float>(b0 / a0);
        _b1 = static_cast<float>(b1 / a0);
        _b2 = static_cast<float>(b2 / a0);
        _a1 = static_cast<float>(-2.0 * cosw / a0);
        _a2 = static_cast<float>((1.0 - alpha) / a0);
    }
    float Process(float x) {
        const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _x1 = 0.0f, _x2 = 0.0f, _y1 = 0.0f, _y2 = 0.0f;
};

void AddLayer(const LayerRecipe& layer, double pitchHz, double sustain, std::uint32_t seed, std::vector<float>& out) {
    const auto start = static_cast<std::size_t>(std::lround(layer.at * kRate));
    const double attackEnd = layer.attack * kRate;
    const double holdEnd = (layer.attack + layer.hold + sustain) * kRate;
    const auto length = static_cast<std::size_t>(std::ceil((layer.attack + layer.hold + sustain + layer.release) * kRate));
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    float* target = out.data() + start;

    const double frequency = pitchHz * layer.ratio * std::exp2(layer.semitones / 12.0);
    const bool glides = layer.glide > 0.0f && layer.glideFrom != 1.0f;
    const auto glideEnd = static_cast<std::size_t>(layer.glide * kRate);
    double glideFactor = glides ? layer.glideFrom : 1.0;
    const double glideStep = glides ? std::pow(1.0 / layer.glideFrom, 1.0 / std::max(1.0, layer.glide * kRate)) : 1.0;
    const bool vibrato = layer.vibratoHz > 0.0f && layer.vibratoSemitones != 0.0f;
    double vibratoPhase = 0.0;

    Noise noise(seed);
    Biquad filter;
    const bool filtered = layer.filter != FilterType::None;
    const bool sweeps = filtered && layer.cutoffTo > 0.0f;
    const double sweep = sweeps ? static_cast<double>(layer.cutoffTo) / layer.cutoff : 1.0;
    const bool drives = layer.drive > 0.0f;
    const float driveIn = 1.0f + layer.drive;
    const float driveOut = drives ? 1.0f / std::tanh(driveIn) : 1.0f;
    const float decay = static_cast<float>(std::exp(-kSixtyDecibels / (layer.release * kRate)));
    const double nyquistGuard = 0.45 * kRate;

    double phase = 0.0;
    float envelope = attackEnd > 0.0 ? 0.0f : 1.0f;
    for (std::size_t i = 0; i < length; ++i) {
        double f = frequency * glideFactor;
        if (glides) glideFactor = i < glideEnd ? glideFactor * glideStep : 1.0;
        if (vibrato) {
            f *= std::exp2(layer.vibratoSemitones * Sine()(vibratoPhase) / 12.0);
            vibratoPhase += layer.vibratoHz / kRate;
            vibratoPhase -= std::floor(vibratoPhase);
        }
        f = std::min(f, nyquistGuard);
        const double dt = f / kRate;
        float s = Oscillate(layer.wave, phase, dt, noise);
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
        if (filtered) {
            // A sweep moves the coefficients every 32 samples (0.7 ms): smooth to the ear, a
            // thirty-second of the cost.
            if (i == 0 || (sweeps && (i & 31u) == 0))
                filter.Set(layer.filter, layer.cutoff * std::pow(sweep, static_cast<double>(i) / length), layer.q);
            s = filter.Process(s);
        }
        if (drives) s = std::tanh(s * driveIn) * driveOut;
        const auto at = static_cast<double>(i);
        if (at < attackEnd) {
            envelope = static_cast<float>((at + 1.0) / (attackEnd + 1.0));
        } else if (at < holdEnd) {
            envelope = 1.0f;
        } else {
            envelope *= decay;
        }
        target[i] += s * envelope * layer.gain;
    }
}

// A one-pole high-pass at about 10 Hz: takes out the offset a glide or a filter leaves, which
// would otherwise end the clip with a step.
void RemoveOffset(std::vector<float>& samples) {
    const float r = 1.0f - static_cast<float>(kTwoPi * 10.0 / kRate);
    float x1 = 0.0f, y1 = 0.0f;
    for (float& s : samples) {
        const float y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

void FadeEnds(std::vector<float>& samples) {
    const auto in = std::min(samples.size(), static_cast<std::size_t>(kFadeInSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    const auto out = std::min(samples.size(), static_cast<std::size_t>(kFadeOutSeconds * kRate));
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::uint32_t VariantSeed(int seed, int variant) {
    return static_cast<std::uint32_t>(seed) * 7919u + static_cast<std::uint32_t>(variant) * 104729u;
}

} // namespace

const SoundClip& SoundSet::Clip(int variant, int pitchStep) const {
    const int v = std::clamp(variant, 0, variants - 1);
    const int s = std::clamp(pitchStep, 0, pitchSteps);
    return clips[static_cast<std::size_t>(s * variants + v)];
}

std::vector<float> RenderVoice(const VoiceRecipe& voice, float pitchHz, float sustain, std::uint32_t seed) {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(std::ceil(voice.Duration(sustain) * kRate)));
    std::uint32_t layerSeed = seed;
    for (const LayerRecipe& layer : voice.layers) AddLayer(layer, pitchHz, sustain, layerSeed++, out);
    return out;
}

SoundClip SynthesiseSound(const SoundRecipe& recipe, int variant, int pitchStep) {
    const float spread = recipe.variants > 1 ? recipe.variantSemitones *
                                                   (static_cast<float>(variant) / static_cast<float>(recipe.variants - 1) - 0.5f)
                                             : 0.0f;
    const float pitch = recipe.pitch * std::exp2((spread + static_cast<float>(pitchStep)) / 12.0f);
    std::vector<float> mono = RenderVoice(recipe.voice, pitch, 0.0f, VariantSeed(recipe.seed, variant));
    RemoveOffset(mono);
    FadeEnds(mono);
    return ToClip(recipe.name, mono, {}, recipe.peakDb);
}

SoundSet SynthesiseSoundSet(const SoundRecipe& recipe) {
    SoundSet set;
    set.name = recipe.name;
    set.variants = recipe.variants;
    set.pitchSteps = recipe.pitchSteps;
    set.ducksMusic = recipe.ducksMusic;
    set.clips.reserve(static_cast<std::size_t>(recipe.variants * (recipe.pitchSteps + 1)));
    for (int step = 0; step <= recipe.pitchSteps; ++step)
        for (int variant = 0; variant < recipe.variants; ++variant) set.clips.push_back(SynthesiseSound(recipe, variant, step));
    return set;
}

SoundBank SynthesiseBank(const SoundBankRecipe& bank) {
    SoundBank out;
    out.sounds.reserve(bank.sounds.size());
    for (const SoundRecipe& recipe : bank.sounds) out.sounds.push_back(SynthesiseSoundSet(recipe));
    return out;
}

SoundClip ToClip(std::string name, std::span<const float> left, std::span<const float> right, float peakDb) {
    const bool stereo = !right.empty();
    float peak = 0.0f;
    for (const float s : left) peak = std::max(peak, std::abs(s));
    for (const float s : right) peak = std::max(peak, std::abs(s));
    const float gain = peak > 1e-9f ? std::pow(10.0f, peakDb / 20.0f) / peak : 0.0f;
    SoundClip clip;
    clip.name = std::move(name);
    clip.samples.resize(left.size() * kChannels);
    auto pcm = [gain](float s) {
        return static_cast<std::int16_t>(std::clamp(std::lround(s * gain * 32767.0f), -32767L, 32767L));
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        clip.samples[2 * i] = pcm(left[i]);
        clip.samples[2 * i + 1] = pcm(stereo ? right[i] : left[i]);
    }
    return clip;
}

} // namespace engine::audio
