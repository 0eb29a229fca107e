#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Makes clips from recipes: oscillators, noise, filters and envelopes, mixed and normalised.
// Pure: the same recipe and seed give the same samples on every run and machine-independent
// of time; safe on any thread.
namespace engine::audio {

// One voice, mono, at `pitchHz`, every layer held `sustain` seconds longer than its recipe
// says (a note's length in a tune); `seed` drives its noise.
std::vector<float> RenderVoice(const VoiceRecipe& voice, float pitchHz, float sustain, std::uint32_t seed);

// One clip of an effect: its variant `variant` (0 .. variants-1) raised `pitchStep` semitones,
// rid of any offset, faded in and out over a few milliseconds (no click at either end) and
// normalised to the recipe's peak. The clip is named after the recipe.
SoundClip SynthesiseSound(const SoundRecipe& recipe, int variant = 0, int pitchStep = 0);
// Every variant at every pitch step.
SoundSet SynthesiseSoundSet(const SoundRecipe& recipe);
SoundBank SynthesiseBank(const SoundBankRecipe& bank);

// The loop of a tune: exactly LoopFrames() long, its tracks panned into stereo, every note's
// tail that runs past the end carried round to the start (so the loop has no seam), then
// normalised to the recipe's peak.
SoundClip SynthesiseMusic(const MusicRecipe& music);

// Stereo float samples to a clip whose loudest sample sits at `peakDb` dBFS (silence stays
// silence). `right` may be empty: then both channels are `left`.
SoundClip ToClip(std::string name, std::span<const float> left, std::span<const float> right, float peakDb);

} // namespace engine::audio
