// Score goals, city groups, the index-to-preset mapping and the checks a progression passes at
// load, on small progressions written for each case and on the game's own.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "levels/LevelGroups.h"
#include "levels/LevelsProgression.h"
#include "StreetFixture.h"
#include "support/LogCapture.h"

namespace {

using levels_test::Street;

// A level index and the group end expected for it; the previous-group test uses the same pair with
// the end of the group before.
struct GroupCase {
    int level;
    int end;
};

// Despite its name, GetLevelsCountInGroup gives the index of the last level in the group, not a
// count: 17 and 21 both give 21, and 22 starts the group that ends at 31. Indices below 1 count as
// part of the first group, which ends at 1.
TEST(LevelGroups, EndWhereTheProgressBoardSaysAndKeepAdvancingForHugeIndices) {
    const GroupCase cases[] = {{-5, 1}, {0, 1},   {1, 2},   {2, 2},   {3, 4},   {5, 7},   {11, 13}, {16, 16},
                               {17, 21}, {21, 21}, {22, 31}, {31, 31}, {32, 39}, {40, 49}, {50, 59}, {60, 68},
                               {69, 78}, {79, 86}, {87, 96}, {97, 106}, {107, 115}, {116, 125}, {126, 134}, {135, 144}};
    for (const GroupCase& c : cases) EXPECT_EQ(LevelGroups::GetLevelsCountInGroup(c.level), c.end) << c.level;
    // No table covers these indices, so only the shape is checked: the end is never before the
    // level and at most 9 past it. Asking again from end + 1 shows that the next group also moves
    // forward and spans at most ten levels.
    for (const int level : {99'999, 100'000, 100'020, 3'000'000}) {
        const int end = LevelGroups::GetLevelsCountInGroup(level);
        EXPECT_GE(end, level);
        EXPECT_LE(end, level + 9);
        EXPECT_EQ(LevelGroups::GetLevelsCountInGroup(end + 1) - (end + 1) < 10, true);
    }
}

// Level 21 is in the group 17 to 21, so the group before ends at 16, while 22 opens the next group
// and gives 21. Levels 0 and 1 have no group before them and get 1, the end of their own group.
TEST(LevelGroups, PreviousEndIsTheEndOfTheGroupBefore) {
    const GroupCase cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {21, 16}, {22, 21}, {31, 21}, {32, 31}};
    for (const GroupCase& c : cases) EXPECT_EQ(LevelGroups::GetPreviousGroupEnd(c.level), c.end) << c.level;
}

// Indices 0 and 1 both give the first score. Each later step adds the coefficient, which itself
// grows by the delta per index, and the rounded-up result is what the next step starts from: 5 +
// 2.25 rounds to 8, and 8 + 2.5 to 11. Rounding only at the end would give 10 for index 4.
TEST(TargetScore, GrowsByTheCoefficientSeriesAndStopsAtTheCapForHugeIndices) {
    RandomLevelsConfig config;
    config.firstTargetScore = 3;
    config.scoringCoeff = 2.0f;
    config.scoringDeltaCoeff = 0.25f;
    EXPECT_EQ(config.GetTargetScore(0), 3);
    EXPECT_EQ(config.GetTargetScore(1), 3);
    EXPECT_EQ(config.GetTargetScore(2), 5);    // ceiling(3 + 2)
    EXPECT_EQ(config.GetTargetScore(3), 8);    // ceiling(5 + 2.25)
    EXPECT_EQ(config.GetTargetScore(4), 11);   // ceiling(8 + 2.5)
    // The steps add up to roughly 0.25 x 100,000 x 100,000 / 2, about 1.25 billion, which still
    // fits an int. At INT_MAX the series would be far beyond one, so the cap has to take over.
    const int late = config.GetTargetScore(100'000);
    EXPECT_GT(late, config.GetTargetScore(99'999));
    EXPECT_LT(late, RandomLevelsConfig::kMaxTargetScore);
    EXPECT_EQ(config.GetTargetScore(INT_MAX), RandomLevelsConfig::kMaxTargetScore);

    LevelsProgression progression;
    progression.endGameRandomConfig = config;
    // For levels 0 and 1 the second argument is the answer, not the configured first score of 3.
    EXPECT_EQ(progression.GetScoreForCompleteLevel(1, 7), 7);
    EXPECT_EQ(progression.GetScoreForCompleteLevel(0, 7), 7);
    progression.OverrideLevelScoringConfig(4, 1.0f, 0.5f);
    // The override starts from 4 with steps of 1 and then 1.5, so level 2 gives 4 + 1 = 5. The 7
    // passed in plays no part, and the 7 expected for level 3 is calculated.
    EXPECT_EQ(progression.GetScoreForCompleteLevel(2, 7), 5);
    EXPECT_EQ(progression.GetScoreForCompleteLevel(3, 7), 7);   // ceiling(5 + 1.5)
}

// A scratch street with cities "A" (one segment), "B" (two) and "C" (three), one layout each way.
struct SmallWorld : Street {
    SmallWorld() : Street(false) {
        // The "%s" is a marker swapped by text.replace below, not a printf format. Each segment
        // holds two ring points, so a level's Length is twice its number of segments.
        const char* segment = R"({"name": "%s", "components": [{"type": "LevelSegment"}], "children": [
            {"name": "RingPoint01", "template": "Rings/RingPoint"},
            {"name": "RingPoint02", "template": "Rings/RingPoint", "position": [0, 0, -14]}]})";
        for (const char* name : {"S0", "S1", "S2"}) {
            std::string text = segment;
            text.replace(text.find("%s"), 2, name);
            Write(std::string("Segments/") + name + ".json", text);
        }
        WriteCity("A", R"(["Segments/S0"])");
        WriteCity("B", R"(["Segments/S0", "Segments/S1"])");
        WriteCity("C", R"(["Segments/S0", "Segments/S1", "Segments/S2"])");
        Write("Gen/Infinite.json", R"({"isInfinite": true})");
        Write("Gen/Two.json", R"({"isInfinite": false, "length": 2})");
        Write("Visual.json", R"({"availableColors": [{"fillingColor": "#FF0000"}, {"fillingColor": "#00FF00"}, {"fillingColor": "#0000FF"}],
                                 "silhouette": [{"name": "one", "blocks": [{"left": 0, "width": 1, "height": 1}]},
                                                {"name": "two", "blocks": [{"left": 0, "width": 0.5, "height": 0.5}]}]})");
        Write("Mutators.json", R"({"noMutatorWeight": 1, "noBonusWeight": 1})");
    }
    // `segments` is pasted in as JSON, so it must be a complete array with its brackets. Every
    // city gets two names, ending in _0 and _1, which the city-name checks count on.
    void WriteCity(const std::string& name, const std::string& segments) const {
        Write("Cities/" + name + ".json", R"({"dxMin": 0, "dxMax": 1, "dyMin": 0, "dyMax": 0, "dzMin": -30, "dzMax": -28,
            "availableSegments": )" + segments + R"(, "availableCityName": ["NAME_)" + name + R"(_0", "NAME_)" + name + R"(_1"]})");
    }
    // A progression with `presets` entries and the end-game part given.
    bool UseProgression(const std::string& presets, const std::string& endGame) {
        // The file has to be written before the load that reads it. Both arguments are JSON text,
        // and the result is LoadConfiguration's own, so a refused progression gives false.
        // "Visual" and "Mutators" come from the constructor.
        Write("Progression.json", R"({"presets": )" + presets + R"(, "endGameRandomConfig": )" + endGame + "}");
        return factory->LoadConfiguration({"Progression", "Visual", "Mutators"});
    }
};

// The first entry's paths end in ".asset" and the others have no ending; the mapping test expects
// both forms to find the same resource.
const char* kThreePresets = R"([{"segmentConfig": "Cities/A.asset", "generationParams": "Gen/Infinite.asset"},
                                {"segmentConfig": "Cities/B", "generationParams": "Gen/Infinite"},
                                {"segmentConfig": "Cities/C", "generationParams": "Gen/Infinite"}])";
// Three cities and three fog colours, so with three presets in front the end-game entry for an
// index is the index mod 3.
const char* kEndGame = R"({"segmentConfigs": ["Cities/A", "Cities/B", "Cities/C"], "generationParams": ["Gen/Infinite"],
                          "graphicPresets": [{"fogColor": "#101010"}, {"fogColor": "#202020"}, {"fogColor": "#303030"}]})";

// Index 4 is past the three presets, so it takes end-game entry 4 mod 3 = 1: city B and fog 0x20.
// Index 8 gives entry 2, and -1 wraps round to the last entry instead of reading before the list.
TEST(LevelsProgression, MapsIndicesToPresetsThenTakesTheEndGameListsInTurn) {
    SmallWorld world;
    ASSERT_TRUE(world.UseProgression(kThreePresets, kEndGame));
    engine::ResourceStore& resources = world.engine->Resources();
    LevelsProgression progression = world.factory->Progression();
    struct Case {
        int index;
        const char* city;
        float fog;
    };
    // Index 3 is the first end-game index: segmentConfigs[3 mod 3]; graphics follow the index.
    const Case cases[] = {{0, "Cities/A", 0x10}, {2, "Cities/C", 0x30}, {3, "Cities/A", 0x10},
                          {4, "Cities/B", 0x20}, {8, "Cities/C", 0x30}, {-1, "Cities/C", 0x30}};
    for (const Case& c : cases) {
        auto params = progression.GetLevelParams(c.index, resources);
        EXPECT_EQ(params->city, resources.Load<CityPreset>(c.city)) << c.index;
        // Fog colours are written as hex bytes but stored from 0 to 1, so 0x10 is compared as 16 /
        // 255.
        EXPECT_NEAR(params->graphics.fogColor.r, c.fog / 255.0f, 1e-4f) << c.index;
        EXPECT_EQ(params->targetScore, progression.endGameRandomConfig.GetTargetScore(c.index));
    }
    // City names: (index div end-game count) mod the city's names.
    EXPECT_EQ(world.factory->GetCityNameByIndex(4), "NAME_B_1");
    // 6 div 3 = 2 and 2 mod 2 = 0, so city A is back at its first name; index 4 gave 4 div 3 = 1,
    // the second name.
    EXPECT_EQ(world.factory->GetCityNameByIndex(6), "NAME_A_0");
}

TEST(LevelsProgression, AMissingCityIsLoggedAndTheFirstEntryOfItsListServes) {
    SmallWorld world;
    const char* presets = R"([{"segmentConfig": "Cities/B", "generationParams": "Gen/Infinite"},
                              {"segmentConfig": "Cities/Nowhere", "generationParams": "Gen/Nowhere"}])";
    // The capture starts before the load, so the message is caught whether it is logged while
    // loading or when the level's parameters are fetched.
    testing_support::LogCapture log;
    ASSERT_TRUE(world.UseProgression(presets, kEndGame));
    LevelsProgression progression = world.factory->Progression();
    auto params = progression.GetLevelParams(1, world.engine->Resources());
    EXPECT_EQ(params->city, world.engine->Resources().Load<CityPreset>("Cities/B"));
    ASSERT_NE(params->generation, nullptr);
    EXPECT_TRUE(log.Contains("city \"Cities/Nowhere\" of level 1 is missing; using \"Cities/B\""));
    Level* level = world.factory->StartLevelImmediate(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Length(), 6);
}

// One progression that must be refused; `name` becomes part of the test's name, so it has to be
// unique and free of spaces and punctuation.
struct RefusedCase {
    const char* name;
    const char* presets;
    const char* endGame;
};

class RefusedProgressions : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedProgressions, AreRefusedAtLoadSoNoLevelStarts) {
    SmallWorld world;
    testing_support::LogCapture log;
    EXPECT_FALSE(world.UseProgression(GetParam().presets, GetParam().endGame));
    EXPECT_FALSE(world.factory->IsConfigured());
    // Level 5 would fall to the end-game lists, so a refusal caused only by the presets must block
    // those levels too.
    EXPECT_EQ(world.factory->StartLevelImmediate(5), nullptr);
    EXPECT_TRUE(log.Contains("[LevelFactory]"));
}

// The first two cases leave an end-game list empty. The last two break the first entry of a list,
// which is the one that stands in for missing entries, so nothing is left to fall back on; a
// missing entry further down is tolerated.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedProgressions,
    testing::Values(
        RefusedCase{"NoEndGameCities", "[]", R"({"segmentConfigs": [], "generationParams": ["Gen/Infinite"], "graphicPresets": []})"},
        RefusedCase{"NoEndGameLayouts", "[]", R"({"segmentConfigs": ["Cities/A"], "generationParams": [], "graphicPresets": []})"},
        RefusedCase{"FallbackCityMissing", R"([{"segmentConfig": "Cities/Nowhere", "generationParams": "Gen/Infinite"}])", kEndGame},
        RefusedCase{"FallbackLayoutMissing", "[]", R"({"segmentConfigs": ["Cities/A"], "generationParams": ["Gen/Nowhere"], "graphicPresets": []})"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// In Upside dxMin is 2 and dxMax is 1. Equal bounds are accepted, as dyMin and dyMax are both 0 in
// cities that load.
TEST(CityPreset, ARangeUpsideDownOrNoLoadableSegmentIsRefusedAndAMissingSegmentIsLeftOut) {
    SmallWorld world;
    testing_support::LogCapture log;
    world.Write("Cities/Upside.json", R"({"dxMin": 2, "dxMax": 1, "dyMin": 0, "dyMax": 0, "dzMin": -30, "dzMax": -28,
        "availableSegments": ["Segments/S0"], "availableCityName": ["N"]})");
    world.Write("Cities/Empty.json", R"({"dxMin": 0, "dxMax": 1, "dyMin": 0, "dyMax": 0, "dzMin": -30, "dzMax": -28,
        "availableSegments": ["Segments/Gone"], "availableCityName": ["N"]})");
    world.Write("Cities/Partly.json", R"({"dxMin": 0, "dxMax": 1, "dyMin": 0, "dyMax": 0, "dzMin": -30, "dzMax": -28,
        "availableSegments": ["Segments/Gone", "Segments/S1"], "availableCityName": ["N"]})");
    engine::ResourceStore& resources = world.engine->Resources();
    EXPECT_EQ(resources.Load<CityPreset>("Cities/Upside"), nullptr);
    EXPECT_EQ(resources.Load<CityPreset>("Cities/Empty"), nullptr);
    auto partly = resources.Load<CityPreset>("Cities/Partly");
    ASSERT_NE(partly, nullptr);
    // Of the two segments listed only S1 exists; the city loads with that one and the missing one
    // is named in the log.
    EXPECT_EQ(partly->availableSegments.size(), 1u);
    EXPECT_TRUE(log.Contains("segment \"Segments/Gone\" is missing"));
}

// With one end-game city and one layout, every index shares both, so index 6 shows up only in the
// score, colours and name. The layout's length of 2 counts segments, giving 4 rings, and the name
// is 6 div 1 = 6, 6 mod 2 = 0.
TEST(LevelFactory, GivesAFiniteGeneratedLevelItsScoreGoalAndColoursOfItsOwnIndex) {
    SmallWorld world;
    const char* endGame = R"({"segmentConfigs": ["Cities/C"], "generationParams": ["Gen/Two"],
                             "graphicPresets": [{"fogColor": "#101010"}, {"fogColor": "#202020"}]})";
    ASSERT_TRUE(world.UseProgression("[]", endGame));
    Level* level = world.factory->StartLevelImmediate(6);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Length(), 4);
    EXPECT_EQ(level->TargetScore(), world.factory->Progression().endGameRandomConfig.GetTargetScore(6));
    EXPECT_EQ(level->ScoreToComplete(), level->TargetScore());
    EXPECT_EQ(level->PaintingColor(), world.factory->GetVisualPresetByLevelIndex(6).colors.fillingColor);
    EXPECT_EQ(level->CityNameKey(), "NAME_C_0");
}

TEST(LevelFactory, SectionIndicesLeftByALargerCityNeverReachPastASmallerCitysList) {
    SmallWorld world;
    // Level 0 draws two of city C's three sections; level 1 is in city A, which has one.
    const char* presets = R"([{"segmentConfig": "Cities/C", "generationParams": "Gen/Two"},
                              {"segmentConfig": "Cities/A", "generationParams": "Gen/Two"}])";
    ASSERT_TRUE(world.UseProgression(presets, kEndGame));
    ASSERT_NE(world.factory->StartLevelImmediate(0), nullptr);
    ASSERT_FALSE(world.factory->SegmentIndexBag().empty());
    // The index left at the back must be above 0, which is valid for city C but past the end of
    // city A's single entry; otherwise the next level would prove nothing.
    EXPECT_EQ(world.factory->SegmentIndexBag().back() > 0, true);
    world.factory->UnloadAllUnusedLevels();
    Level* small = world.factory->StartLevelImmediate(1);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->Length(), 4);
    const engine::TemplatePtr only = world.engine->Resources().Load<CityPreset>("Cities/A")->availableSegments[0];
    // Templates are compared by pointer, so both segments must come from the very entry held by
    // city A.
    for (const auto& segment : small->Segments()) EXPECT_EQ(segment->Object().GetTemplate(), only);
}

// Every index maps to the single graphics preset, so consecutive levels share the same fog, 0x10.
// The preload must be waited for before StartPreloadedLevel is called, and each round checks that
// the level handed over has the index asked for.
TEST(LevelFactory, WithOneGraphicsPresetBackgroundLoadsStillFinish) {
    SmallWorld world;
    const char* endGame = R"({"segmentConfigs": ["Cities/B"], "generationParams": ["Gen/Infinite"],
                             "graphicPresets": [{"fogColor": "#101010"}]})";
    ASSERT_TRUE(world.UseProgression("[]", endGame));
    ASSERT_NE(world.factory->StartLevelImmediate(3), nullptr);
    for (int next = 4; next <= 5; ++next) {
        world.factory->PreloadLevel(next);
        ASSERT_TRUE(world.FramesUntilPreloaded()) << next;
        Level* level = world.factory->StartPreloadedLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelIndex, next);
        EXPECT_NEAR(level->Graphics().fogColor.r, 0x10 / 255.0f, 1e-4f);
    }
}

TEST(LevelFactory, VisualPresetsFollowTheSineAndCosineOfTheIndex) {
    SmallWorld world;
    ASSERT_TRUE(world.UseProgression(kThreePresets, kEndGame));
    // Index 0: silhouette 0; colours trunc(236 x 2) mod 3 = 472 mod 3 = 1.
    CityVisualPreset zero = world.factory->GetVisualPresetByLevelIndex(0);
    // There are two silhouettes and three colours in Visual.json; colour entry 1 is #00FF00, the
    // green expected here.
    EXPECT_EQ(zero.silhouette.name, "one");
    EXPECT_EQ(zero.colors.fillingColor, glm::vec4(0, 1, 0, 1));
    // Index 5: sin(1.65) x 250 = 249.3 -> 249 mod 2 = 1; |cos(1.65)| x 472 = 37.2 -> 37 mod 3 = 1.
    CityVisualPreset five = world.factory->GetVisualPresetByLevelIndex(5);
    // The cosine of 1.65 is negative, as the angle is just past a quarter turn, so its absolute
    // value keeps the colour index from going below 0. Both indices land on green, and it is the
    // silhouette that tells them apart.
    EXPECT_EQ(five.silhouette.name, "two");
    EXPECT_EQ(five.colors.fillingColor, glm::vec4(0, 1, 0, 1));
}

}  // namespace
