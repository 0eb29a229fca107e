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

// One broken ball (or set) is left out with an error line naming its key, and the catalogue
// serves with the rest; only a catalogue left without its starter ball is refused.
TEST(Catalogue, ABrokenBallOrSetIsLeftOutAndOnlyALostStarterRefusesTheCatalogue) {
    const auto ball = [](const char* type, const char* rarity) {
        return nlohmann::json{{"ballType", type}, {"rarity", rarity}, {"icon", "i.png"}, {"prefab", "p.prefab"},
                              {"look", {{"primaryColor", "#FF8800"}}}};
    };
    const auto set = [](nlohmann::json balls, const char* name = "Basic") {
        return nlohmann::json{{"set", name}, {"localizationKey", "K"}, {"balls", std::move(balls)}};
    };
    const auto catalogue = [](nlohmann::json sets) {
        return nlohmann::json{{"starterBall", "Ball01_Starter"}, {"ballSets", std::move(sets)}};
    };
    const nlohmann::json starterSet = set({ball("Ball01_Starter", "Common")}, "Starter");
    const auto withLook = [&](const char* key, const char* value) {
        nlohmann::json broken = ball("Ball02_USArmy", "Common");
        broken["look"][key] = value;
        return broken;
    };
    struct Case {
        const char* name;
        nlohmann::json json;
        const char* logged;          // part of the left-out entry's error line
        std::size_t ballsLeft;       // 0: the catalogue is refused ("starterBall" is in no set)
    };
    const Case cases[] = {
        {"a repeated type", catalogue({starterSet, set({ball("Ball01_Starter", "Rare")})}),
         "ballSets[1]\" ball Ball01_Starter repeats a ball type", 1},
        {"an unknown type", catalogue({starterSet, set({ball("Ball99", "Common"), ball("Ball02_USArmy", "Rare")})}),
         "\"ballSets[1].balls[0].ballType\" \"Ball99\" is not a known name", 2},
        {"an unknown rarity", catalogue({starterSet, set({ball("Ball02_USArmy", "Legendary")})}),
         "\"ballSets[1].balls[0].rarity\" \"Legendary\" is not a known name", 1},
        {"a bad colour", catalogue({starterSet, set({withLook("primaryColor", "#GG0000")})}), "is not a colour", 1},
        {"a bad pattern", catalogue({starterSet, set({withLook("pattern", "Paisley")})}), "pattern names", 1},
        {"an unknown set", catalogue({starterSet, set({ball("Ball02_USArmy", "Common")}, "Deluxe")}),
         "\"ballSets[1].set\" must be Starter, Basic or Funky", 1},
        {"a starter in no set", catalogue({set({ball("Ball02_USArmy", "Common")})}), "", 0},
        {"a starter of an unknown rarity", catalogue({set({ball("Ball01_Starter", "Legendary")}, "Starter")}),
         "\"Legendary\" is not a known name", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        BallsCollectionConfig config;
        std::string error;
        EXPECT_EQ(Read(c.json, config, &error), c.ballsLeft > 0) << error;
        if (*c.logged) EXPECT_EQ(log.Count(std::string(c.logged)), 1u) << log.Text();
        if (c.ballsLeft == 0) {
            EXPECT_NE(error.find("\"starterBall\" is in no set"), std::string::npos) << error;
        } else {
            EXPECT_EQ(config.AllBalls().size(), c.ballsLeft);
            EXPECT_NE(config.GetBallConfig(BallType::Ball01_Starter), nullptr);
            EXPECT_EQ(log.Count("it is left out"), 1u) << log.Text();
        }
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
