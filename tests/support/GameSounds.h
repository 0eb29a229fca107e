#pragma once

// The game's own sound recipes (assets/Audio) and what the synthesiser makes of them, for tests
// that need the real sounds or the audio system that plays them.

#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesiser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace testing_support {

// A recipe read from JSON; fails the test with the reader's line when it does not read.
template <class Recipe>
Recipe RecipeFrom(const nlohmann::json& json, const std::string& file = "test") {
    Recipe recipe;
    engine::JsonReader reader(json, file);
    EXPECT_TRUE(reader.Read(recipe)) << reader.Error();
    return recipe;
}

// One of the game's recipe files under assets/Audio ("Sounds", "Music").
template <class Recipe>
Recipe GameRecipe(const std::string& name) {
    const std::string file = std::string(HS_ASSETS_DIR) + "/Audio/" + name + ".json";
    std::ifstream in(file);
    return RecipeFrom<Recipe>(nlohmann::json::parse(in), file);
}

// Every effect of the game, synthesised once per test program.
inline const engine::audio::SoundBank& GameSoundBank() {
    static const engine::audio::SoundBank bank =
        engine::audio::SynthesiseBank(GameRecipe<engine::audio::SoundBankRecipe>("Sounds"));
    return bank;
}

// An audio system with the game's effects over the recording stand-in.
struct RecordedAudio {
    engine::audio::RecordingAudioOutput* output = nullptr;
    std::unique_ptr<engine::audio::AudioSystem> system;

    RecordedAudio() {
        auto recording = std::make_unique<engine::audio::RecordingAudioOutput>();
        output = recording.get();
        system = std::make_unique<engine::audio::AudioSystem>(std::move(recording));
        system->AddSounds(GameSoundBank());
    }
    int Count(const std::string& name) const { return output->Count(name); }
};

} // namespace testing_support
