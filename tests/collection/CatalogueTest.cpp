/*
 * Checks how a ball catalogue is read from JSON and what its lookups answer afterwards. Read
 * passes a JSON value through a JsonReader into a BallsCollectionConfig and hands back the
 * reader's error text. Some tests feed it the shipped asset, so they also guard the game's data
 * and need updating when balls are added or reordered. The refusal test builds small catalogues in
 * memory with one fault apiece.
 */
#include "collection/BallsCollectionConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

namespace {

using profile::BallType;
using profile::Rarity;

// Returns what ReadJson reports. The error text is copied out before the reader goes out of scope,
// and the pointer may be left null when the caller does not need it.
bool Read(const nlohmann::json& json, BallsCollectionConfig& config, std::string* error = nullptr) {
    engine::JsonReader reader(json, "test.json");
    const bool ok = config.ReadJson(reader);
    if (error) *error = reader.Error();
    return ok;
}

// Reads the asset directly, without the resource store. The resource path carries no extension, so
// .json is added here. If the file cannot be opened, parse throws and the test fails there.
nlohmann::json ShippedCatalogue() {
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/" + std::string(BallsCollectionConfig::kResourcePath) + ".json");
    return nlohmann::json::parse(in);
}

TEST(Catalogue, TheShippedCatalogueHoldsEveryBallTypeOnceWithALook) {
    testing_support::LogCapture log;
    BallsCollectionConfig config;
    std::string error;
    ASSERT_TRUE(Read(ShippedCatalogue(), config, &error)) << error;
    EXPECT_EQ(log.Count("is in no set"), 0u) << log.Text();

    const auto& names = profile::EnumNames<BallType>();
    // A repeated type is refused while reading, as the refusal cases below show, so equal counts
    // mean that no ball type is left out.
    EXPECT_EQ(config.Balls().size(), names.size());
    std::map<Rarity, int> perRarity;
    for (const BallConfig* ball : config.AllBalls()) {
        ++perRarity[ball->rarity];
        // Pointers are compared: the lookup must lead to the same object the enumeration gives,
        // not to an equal copy.
        EXPECT_EQ(config.GetBallConfig(ball->ballType), ball);
        // The JSON writes icon and prefab paths with their extension, and these accessors return
        // them without it.
        EXPECT_FALSE(ball->IconResource().ends_with(".png"));
        EXPECT_FALSE(ball->PrefabResource().ends_with(".prefab"));
        EXPECT_GT(ball->look.primaryColor.a, 0.0f);
    }
    // The three counts add up to 16 balls. A rarity that did not occur would read as 0 here,
    // because operator[] creates the missing entry.
    EXPECT_EQ(perRarity[Rarity::Common], 8);
    EXPECT_EQ(perRarity[Rarity::Rare], 5);
    EXPECT_EQ(perRarity[Rarity::Epic], 3);

    EXPECT_EQ(config.starterBall, BallType::Ball01_Starter);
    EXPECT_EQ(config.SetOfBall(BallType::Ball01_Starter), BallSet::Starter);
    EXPECT_EQ(config.GetBallConfig(BallType::Ball08_Rainbow)->rarity, Rarity::Epic);
    // The roulette's first-card rule draws from the Funky set only: it must hold a common ball.
    bool funkyCommon = false;
    for (const BallConfig* ball : config.AllBalls())
        funkyCommon |= config.SetOfBall(ball->ballType) == BallSet::Funky && ball->rarity == Rarity::Common;
    EXPECT_TRUE(funkyCommon);
}

TEST(Catalogue, EnumerationFollowsSetOrderThenBallOrder) {
    BallsCollectionConfig config;
    ASSERT_TRUE(Read(ShippedCatalogue(), config));
    std::vector<BallSet> order;
    for (const BallConfig* ball : config.AllBalls()) {
        const BallSet set = config.SetOfBall(ball->ballType);
        // A set is noted when it differs from the one before. If its balls were not kept together
        // it would show up twice, for instance as Starter, Basic, Starter, and the comparison
        // would fail.
        if (order.empty() || order.back() != set) order.push_back(set);
    }
    EXPECT_EQ(order, (std::vector<BallSet>{BallSet::Starter, BallSet::Basic, BallSet::Funky}));
}

TEST(Catalogue, ATypeListedInNoSetHasSetZeroAndNoConfig) {
    BallsCollectionConfig config;
    ASSERT_TRUE(Read(ShippedCatalogue(), config));
    // Set zero is the answer for a type that no set lists, so callers can test for it without a
    // null check. Wire value 10 is such a type.
    EXPECT_EQ(config.SetOfBall(profile::FromWire<BallType>(10)), BallSet{0});
    EXPECT_EQ(config.GetBallConfig(profile::FromWire<BallType>(10)), nullptr);
}

// The lookup returns pointers into the config's own balls. A copy that merely took over the
// original's pointers would answer with the original's objects, and those dangle once the original
// is gone.
TEST(Catalogue, ACopyKeepsItsLookupsOnItsOwnBalls) {
    BallsCollectionConfig original;
    ASSERT_TRUE(Read(ShippedCatalogue(), original));
    const BallsCollectionConfig copy = original;
    const BallConfig* ball = copy.GetBallConfig(BallType::Ball05_Blue);
    ASSERT_NE(ball, nullptr);
    // In the shipped file the blue ball is the fourth ball of the second set. Reordering the
    // catalogue moves it and breaks this line even though copying still works.
    EXPECT_EQ(ball, &copy.ballSets[1].balls[3]);
}

TEST(Catalogue, BadCataloguesAreRefusedWithTheKeyNamed) {
    // Builds a ball whose other fields are all valid, so a refusal can be traced to the type or
    // rarity passed in.
    const auto ball = [](const char* type, const char* rarity) {
        return nlohmann::json{{"ballType", type}, {"rarity", rarity}, {"icon", "i.png"}, {"prefab", "p.prefab"},
                              {"look", {{"primaryColor", "#FF8800"}}}};
    };
    // Wraps the balls in a single Basic set. The outer braces around the set make ballSets an
    // array of one object, which is why the cases below reach it with index 0.
    const auto catalogue = [](nlohmann::json balls, const char* starter = "Ball01_Starter") {
        return nlohmann::json{{"starterBall", starter},
                              {"ballSets", {{{"set", "Basic"}, {"localizationKey", "K"}, {"balls", balls}}}}};
    };
    struct Case {
        const char* name;
        nlohmann::json json;
        const char* expected;   // part of the error line
    };
    // Each entry spoils one thing in an otherwise valid catalogue. For the starter in no set, the
    // balls hold just Ball02_USArmy while starterBall keeps its default Ball01_Starter.
    const Case cases[] = {
        {"a repeated type", catalogue({ball("Ball01_Starter", "Common"), ball("Ball01_Starter", "Rare")}), "repeats a ball type"},
        {"an unknown type", catalogue({ball("Ball99", "Common")}), "\"Ball99\" is not a known name"},
        {"an unknown rarity", catalogue({ball("Ball01_Starter", "Legendary")}), "\"Legendary\" is not a known name"},
        {"a starter in no set", catalogue({ball("Ball02_USArmy", "Common")}), "is in no set"},
        {"a bad colour", [&] {
             // The lambda is called on the spot: it starts from a valid catalogue and overwrites a
             // single field, since the helpers have no parameter for it.
             auto json = catalogue({ball("Ball01_Starter", "Common")});
             json["ballSets"][0]["balls"][0]["look"]["primaryColor"] = "#GG0000";
             return json;
         }(), "is not a colour"},
        {"an unknown set", [&] {
             auto json = catalogue({ball("Ball01_Starter", "Common")});
             json["ballSets"][0]["set"] = "Deluxe";
             return json;
         }(), "must be Starter, Basic or Funky"},
        {"a bad pattern", [&] {
             auto json = catalogue({ball("Ball01_Starter", "Common")});
             json["ballSets"][0]["balls"][0]["look"]["pattern"] = "Paisley";
             return json;
         }(), "pattern names"},
    };
    for (const Case& c : cases) {
        BallsCollectionConfig config;
        std::string error;
        // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the case
        // name tells which it was.
        EXPECT_FALSE(Read(c.json, config, &error)) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

// Each pair of hex digits is divided by 255: FF gives 1.0 and 80 gives 128 / 255, about 0.5. Six
// digits leave alpha at 1.0, while in an eight-digit colour the last pair is the alpha.
TEST(Catalogue, ColoursReadAsFractionsWithOptionalAlpha) {
    const nlohmann::json json = {{"primaryColor", "#FF0080"}, {"secondaryColor", "#00000080"}};
    BallLook look;
    engine::JsonReader reader(json, "look.json");
    ASSERT_TRUE(look.ReadJson(reader)) << reader.Error();
    EXPECT_FLOAT_EQ(look.primaryColor.r, 1.0f);
    EXPECT_FLOAT_EQ(look.primaryColor.b, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(look.primaryColor.a, 1.0f);
    EXPECT_FLOAT_EQ(look.secondaryColor.a, 128.0f / 255.0f);
}

} // namespace
