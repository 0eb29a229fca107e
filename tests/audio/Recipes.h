#pragma once

#include "support/GameSounds.h"

#include "engine/assets/JsonReader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace audio_testing {

using testing_support::GameRecipe;
using testing_support::RecipeFrom;

// The first problem a reader finds in `json`; empty when it reads.
template <class Recipe>
std::string ProblemIn(const nlohmann::json& json) {
    Recipe recipe;
    engine::JsonReader reader(json, "test");
    reader.Read(recipe);
    return reader.Error();
}

} // namespace audio_testing
