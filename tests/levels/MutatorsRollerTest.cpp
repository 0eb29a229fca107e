// The ring mutator roller: reproducible placements per level, forced first unlocks and
// guarantees, walls and bonuses, and configurations whose draws could never end.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "levels/LevelMutatorsConfig.h"
#include "levels/MutatorsRoller.h"

namespace {

// Parses the text and reads it into a fresh config, returning null when the reader refuses it.
// `error` is written only on that failure and only if the caller passed a string. The text itself
// must be well-formed JSON, since nlohmann's parse throws before the reader sees anything.
std::shared_ptr<const LevelMutatorsConfig> Config(const char* text, std::string* error = nullptr) {
    auto config = std::make_shared<LevelMutatorsConfig>();
    const nlohmann::json json = nlohmann::json::parse(text);
    engine::JsonReader reader(json, "Mutators.json");
    if (!reader.Read(*config)) {
        if (error) *error = reader.Error();
        return nullptr;
    }
    return config;
}

// Sets the level once and then rolls, so index i of the result is the i-th ring of that level. The
// roller is taken by reference because its skip runs outlive the call.
std::vector<RingPointMutatorParams> Roll(MutatorsRoller& roller, int level, int rings) {
    roller.SetLevel(level);
    std::vector<RingPointMutatorParams> rolled;
    for (int i = 0; i < rings; ++i) rolled.push_back(roller.RollParams());
    return rolled;
}

// Keeps only the motion, in ring order, so that a whole run can be compared with one expected
// list.
std::vector<MoveType> Moves(const std::vector<RingPointMutatorParams>& rolled) {
    std::vector<MoveType> moves;
    for (const auto& p : rolled) moves.push_back(p.moveType);
    return moves;
}

// What a ring's roll changes that a replay of the level must see again: motion, hiding, walls.
struct Mutation {
    MoveType move;
    bool hiding;
    bool walls;
    // Lets EXPECT_EQ compare whole vectors of mutations, element by element and including their
    // length.
    bool operator==(const Mutation&) const = default;
};

// Bonuses, random values and tutorial marks are left out, so differences in those do not break a
// comparison.
std::vector<Mutation> Mutations(const std::vector<RingPointMutatorParams>& rolled) {
    std::vector<Mutation> mutations;
    for (const auto& p : rolled) mutations.push_back({p.moveType, p.isHiding, p.activeWalls});
    return mutations;
}

// Nothing weighs 50 against 4 x 20 for the mutators, so 40 rings have ample room for both plain
// and changed hoops. The highest unlock level is 3, which leaves levels 9 and 12 clear of forced
// first unlocks.
const char* kMixed = R"({"mutatorSkipRateMin": 0, "mutatorSkipRateMax": 3, "bonusSipRateMin": 0, "bonusSkipRateMax": 2,
    "noMutatorWeight": 50, "noBonusWeight": 50,
    "mutators": [{"moveType": "Vertical", "unlockLevel": 2, "weight": 20}, {"moveType": "Swing", "unlockLevel": 3, "weight": 20},
                 {"isHiding": true, "unlockLevel": 2, "weight": 20}, {"isWall": true, "unlockLevel": 2, "weight": 20}],
    "bonuses": [{"bonusType": "Destructible", "unlockLevel": 2, "weight": 30}]})";

TEST(MutatorsRoller, RollsTheSameMotionsHidingAndWallsForALevelWhateverWasRolledBefore) {
    MutatorsRoller a(Config(kMixed));
    MutatorsRoller b(Config(kMixed));
    Roll(b, 9, 17);   // some other level first
    b.skipRemains = 0;   // skip runs carry over between levels: start both from none
    b.bonusSkipRemains = 0;
    const auto first = Mutations(Roll(a, 12, 40));
    EXPECT_EQ(first, Mutations(Roll(b, 12, 40)));
    // Two runs without a single mutation would also compare equal, so each kind has to turn up at
    // least once for the equality above to mean anything.
    const auto count = [&first](auto pred) { return std::count_if(first.begin(), first.end(), pred); };
    EXPECT_GT(count([](const Mutation& m) { return m.move != MoveType::None; }), 0);
    EXPECT_GT(count([](const Mutation& m) { return m.hiding; }), 0);
    EXPECT_GT(count([](const Mutation& m) { return m.walls; }), 0);
}

// Both entries weigh 0 against a nothing weight of 1, so no draw can pick them. Whatever ring 0
// shows must therefore come from the forced unlock, as the rolled level 4 equals both unlock
// levels.
TEST(MutatorsRoller, NeverSkipsTheFirstRingOfANewRollerAndForcesAMutatorAtItsFirstUnlock) {
    auto config = Config(R"({"mutatorSkipRateMin": 5, "mutatorSkipRateMax": 6, "noMutatorWeight": 1, "noBonusWeight": 1,
        "mutators": [{"moveType": "Horizontal", "unlockLevel": 4, "unlockSegment": 0, "weight": 0}],
        "bonuses": [{"bonusType": "Destructible", "unlockLevel": 4, "unlockSegment": 0, "weight": 0, "unlockRandomValue": 77}]})");
    ASSERT_NE(config, nullptr);
    MutatorsRoller roller(config);
    const auto rolled = Roll(roller, 4, 3);
    // Ring 0: the mutator is forced, marked tutorial, and carries no bonus (the bonus forced on
    // the same ring is dropped), then five rings are skipped.
    EXPECT_EQ(rolled[0].moveType, MoveType::Horizontal);
    EXPECT_TRUE(rolled[0].isTutorial);
    EXPECT_EQ(rolled[0].bonus, BonusType::None);
    // Only the bonus type is dropped: its unlockRandomValue still reaches the ring.
    EXPECT_EQ(rolled[0].randomValue, 77);
    // Ring 1 falls in the skip run, and the tutorial mark does not carry over to it.
    EXPECT_EQ(rolled[1].moveType, MoveType::None);
    EXPECT_FALSE(rolled[1].isTutorial);
}

// The mutator unlocked at level 1 and has weight 0, so at level 7 neither a first unlock nor a
// draw can produce it, which leaves guaranteeRoll. The bonus unlocks at exactly level 7, segment
// 2, and is expected at roll index 2.
TEST(MutatorsRoller, GivesABonusItsRandomValueAtItsFirstUnlockAndForcesAGuaranteeAfterItsMisses) {
    auto config = Config(R"({"noMutatorWeight": 1, "noBonusWeight": 1,
        "mutators": [{"moveType": "Vertical", "unlockLevel": 1, "weight": 0, "guaranteeRoll": 3}],
        "bonuses": [{"bonusType": "Destructible", "unlockLevel": 7, "unlockSegment": 2, "weight": 0, "unlockRandomValue": 4242}]})");
    ASSERT_NE(config, nullptr);
    MutatorsRoller roller(config);
    const auto rolled = Roll(roller, 7, 5);
    EXPECT_EQ(rolled[2].bonus, BonusType::Destructible);
    EXPECT_EQ(rolled[2].randomValue, 4242);
    // A bonus's first unlock sets the tutorial mark too, even though this ring gets no motion.
    EXPECT_TRUE(rolled[2].isTutorial);
    // Three counted misses on rings 0-2 force the mutator on ring 3, then it counts from 0 again.
    EXPECT_EQ(Moves(rolled), (std::vector<MoveType>{MoveType::None, MoveType::None, MoveType::None, MoveType::Vertical,
                                                    MoveType::None}));
}

// With both nothing weights at 0, a bonus is missing only where a rule forbids it, never by the
// luck of the draw. The config leaves the skip rates at their defaults, and the test relies on
// those skipping no ring: a skipped ring would have no motion and no walls, and would fail the
// activeWalls check.
TEST(MutatorsRoller, AStaticWallNeverCarriesABonusAndAMovingWallGivesItsWallsUp) {
    auto config = Config(R"({"noMutatorWeight": 0, "noBonusWeight": 0,
        "mutators": [{"isWall": true, "weight": 1}, {"isWall": true, "moveType": "Swing", "weight": 1}],
        "bonuses": [{"bonusType": "Destructible", "weight": 1}]})");
    ASSERT_NE(config, nullptr);
    MutatorsRoller roller(config);
    // The checks in the loop depend on which branch a ring takes. Counting both kinds keeps the
    // test from passing when one of them never comes up.
    int statics = 0, moving = 0;
    for (const auto& p : Roll(roller, 5, 60)) {
        if (p.moveType == MoveType::None) {
            ++statics;
            EXPECT_TRUE(p.activeWalls);
            EXPECT_EQ(p.bonus, BonusType::None);
        } else {
            ++moving;
            EXPECT_FALSE(p.activeWalls);
        }
    }
    EXPECT_GT(statics, 0);
    EXPECT_GT(moving, 0);
}

// One refused configuration. `name` becomes the suffix of the test's name, so googletest needs it
// unique and made of letters, digits or underscores.
struct EndlessCase {
    const char* name;
    const char* json;
};

class EndlessDraws : public testing::TestWithParam<EndlessCase> {};

// A refusal must give both a null config and a message naming the source, which is the file name
// Config hands to the reader.
TEST_P(EndlessDraws, AreRefusedWhenTheConfigurationIsRead) {
    std::string error;
    EXPECT_EQ(Config(GetParam().json, &error), nullptr);
    EXPECT_NE(error.find("Mutators.json"), std::string::npos) << error;
}

// In the first case the only mutator unlocks at level 10, so levels 1 to 9 would draw from a total
// weight of 0. The second has the same problem with bonuses, as none are listed and nothing weighs
// 0. A skip range from 4 to 2 holds no value, and a weight of -3 has no share of a draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessDraws,
    testing::Values(
        EndlessCase{"NothingWeightZeroAndOnlyLockedMutators",
                    R"({"noMutatorWeight": 0, "mutators": [{"moveType": "Swing", "unlockLevel": 10, "weight": 5}]})"},
        EndlessCase{"NothingWeightZeroAndNoBonus", R"({"noMutatorWeight": 1, "noBonusWeight": 0})"},
        EndlessCase{"SkipRangeUpsideDown", R"({"mutatorSkipRateMin": 4, "mutatorSkipRateMax": 2})"},
        EndlessCase{"NegativeWeight", R"({"mutators": [{"moveType": "Swing", "weight": -3}]})"}),
    [](const testing::TestParamInfo<EndlessCase>& info) { return std::string(info.param.name); });

// The city lookup goes by unlock level across both lists: level 4 finds the mutator's preset and
// level 8 the bonus's. The ".asset" ending is cut from the path, while a path without it comes
// back unchanged. A level where nothing unlocks, such as 5, gives an empty optional.
TEST(LevelMutatorsConfig, NamesTheTutorialCityAndSegmentsWhereEntriesUnlock) {
    auto config = Config(R"({"mutators": [{"moveType": "Swing", "unlockLevel": 4, "unlockSegment": 1, "tutorialLevelPreset": "Cities/T.asset"}],
                             "bonuses": [{"bonusType": "Destructible", "unlockLevel": 8, "tutorialLevelPreset": "Cities/B"}]})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetOverriddenCityPreset(4), "Cities/T");
    EXPECT_EQ(config->GetOverriddenCityPreset(8), "Cities/B");
    EXPECT_FALSE(config->GetOverriddenCityPreset(5).has_value());
    // No entry names a segment here, and the one for level 4 unlocks at segment 1, so segment 0
    // has no override and the lookup gives null.
    EXPECT_EQ(config->GetOverriddenSegment(4, 0), nullptr);
}

}  // namespace
