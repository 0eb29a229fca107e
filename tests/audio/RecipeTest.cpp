// Reading recipes: note names, and a recipe that is wrong is refused with a line naming the key.

#include "Recipes.h"

#include "engine/audio/SoundRecipe.h"

#include <gtest/gtest.h>

namespace {

using audio_testing::ProblemIn;
using engine::audio::MusicRecipe;
using engine::audio::NoteFrequency;
using engine::audio::SoundRecipe;

TEST(Recipes, NoteNamesGiveTheirEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    for (const Case& c : {Case{"A4", 440.0f}, Case{"C4", 261.63f}, Case{"C#4", 277.18f}, Case{"Db4", 277.18f},
                          Case{"Bb2", 116.54f}, Case{"C6", 1046.5f}, Case{"G1", 49.0f}}) {
        ASSERT_TRUE(NoteFrequency(c.name)) << c.name;
        EXPECT_NEAR(*NoteFrequency(c.name), c.hz, 0.01f * c.hz) << c.name;
    }
    for (const char* bad : {"", "H4", "A", "A#", "A10", "a4", "C##4"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(Recipes, AWrongRecipeIsRefusedWithTheKeyThatIsWrong) {
    const nlohmann::json layer = {{"wave", "sine"}, {"release", 0.1}};
    auto sound = [&](nlohmann::json change) {
        nlohmann::json recipe = {{"name", "Beep"}, {"layers", {layer}}};
        recipe.update(change);
        return recipe;
    };
    struct Case {
        nlohmann::json recipe;
        const char* problem;
    };
    const Case cases[] = {
        {sound({{"pitch", "H4"}}), "\"pitch\" is no note name"},
        {sound({{"peakDb", 3}}), "\"peakDb\" must be from -40 to 0 dBFS"},
        {sound({{"variants", 0}}), "\"variants\" must be from 1 to 16"},
        {sound({{"layers", nlohmann::json::array()}}), "\"layers\" must have at least one layer"},
        {sound({{"layers", {{{"wave", "sine"}, {"relase", 0.1}}}}}), "\"layers[0].relase\" is not a key of this recipe"},
        {sound({{"layers", {{{"wave", "organ"}}}}}), "\"layers[0].wave\" must be one of sine, triangle, saw, square, noise"},
        {sound({{"layers", {{{"release", 0}}}}}), "\"layers[0].release\" must be at least"},
        {sound({{"layers", {{{"cutoffTo", 500}}}}}), "\"layers[0].cutoffTo\" needs a filter"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ProblemIn<SoundRecipe>(c.recipe).find(c.problem), std::string::npos)
            << c.recipe.dump() << " gave: " << ProblemIn<SoundRecipe>(c.recipe);
    EXPECT_EQ(ProblemIn<SoundRecipe>(sound(nlohmann::json::object())), "");
}

TEST(Recipes, ATuneMustPlayInstrumentsItHas) {
    const nlohmann::json tune = {
        {"name", "Tune"},
        {"bpm", 100},
        {"bars", 1},
        {"instruments", {{"tone", {{"layers", {{{"wave", "sine"}}}}}}}},
        {"tracks", {{{"instrument", "drum"}, {"steps", "x..."}}}},
    };
    EXPECT_NE(ProblemIn<MusicRecipe>(tune).find("play \"drum\", which no instrument is"), std::string::npos)
        << ProblemIn<MusicRecipe>(tune);
    nlohmann::json badNote = tune;
    badNote["tracks"] = {{{"instrument", "tone"}, {"notes", nlohmann::json::array({nlohmann::json::array({"A4", 0})})}}};
    EXPECT_NE(ProblemIn<MusicRecipe>(badNote).find("must be [pitch or [pitches], at, beats]"), std::string::npos)
        << ProblemIn<MusicRecipe>(badNote);
}

} // namespace
