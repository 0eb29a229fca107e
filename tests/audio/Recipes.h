#pragma once

#include "engine/assets/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace audio_testing {

// A recipe read from JSON text; fails the test with the reader's line when it does not read.
template <class Recipe>
Recipe RecipeFrom(const nlohmann::json& json, const std::string& file = "test") {
    Recipe recipe;
    engine::JsonReader reader(json, file);
    EXPECT_TRUE(reader.Read(recipe)) << reader.Error();
    return recipe;
}

// The game's own recipe file under assets/Audio ("Sounds", "Music").
template <class Recipe>
Recipe GameRecipe(const std::string& name) {
    const std::string file = std::string(HS_ASSETS_DIR) + "/Audio/" + name + ".json";
    std::ifstream in(file);
    return RecipeFrom<Recipe>(nlohmann::json::parse(in), file);
}

// The first problem a reader finds in `json`; empty when it reads.
template <class Recipe>
std::string ProblemIn(const nlohmann::json& json) {
    Recipe recipe;
    engine::JsonReader reader(json, "test");
    reader.Read(recipe);
    return reader.Error();
}

} // namespace audio_testing
