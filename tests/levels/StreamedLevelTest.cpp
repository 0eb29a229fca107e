// Streamed streets on the game's own cities: what one level index builds, how segments come and
// go through the pool as rings are scored, and restarts.

#include <set>

#include <gtest/gtest.h>

#include "levels/LevelSegment.h"
#include "StreetFixture.h"

namespace {

using levels_test::LayoutOf;
using levels_test::RingLayout;
using levels_test::ScoreRing;
using levels_test::Street;

constexpr int kStreetLevel = 23;   // a streamed level of the preset list, no tutorial city

struct Built {
    RingLayout layout;
    std::vector<std::string> segments;   // template paths
    glm::vec3 fog{0.0f};
    int target = 0;
    bool operator==(const Built&) const = default;
};

Built Snapshot(Level& level) {
    Built built{LayoutOf(level), {}, level.Graphics().fogColor, level.ScoreToComplete()};
    for (const auto& segment : level.Segments()) built.segments.push_back(segment->Object().GetTemplate()->Path());
    return built;
}

TEST(StreamedLevel, IsTheSameFromItsIndexOnTheSameLoadPathAndPoolState) {
    for (const bool preload : {false, true}) {
        Built first, second;
        for (Built* built : {&first, &second}) {
            Street street;
            ASSERT_TRUE(street.factory->LoadConfiguration());
            Level* level = nullptr;
            if (preload) {
                street.factory->PreloadLevel(kStreetLevel);
                ASSERT_TRUE(street.FramesUntilPreloaded());
                level = street.factory->StartPreloadedLevel();
            } else {
                level = street.factory->StartLevelImmediate(kStreetLevel);
            }
            ASSERT_NE(level, nullptr);
            ASSERT_EQ(level->Length(), 6);
            *built = Snapshot(*level);
            if (preload) built->fog = glm::vec3(0.0f);   // drawn at random for background loads
        }
        EXPECT_EQ(first, second) << (preload ? "preloaded" : "started at once");
        EXPECT_EQ(first.layout.hoops.size(), 6u);
        EXPECT_GT(first.target, 0);
    }
}

TEST(StreamedLevel, StartsWithThreeSegmentsAndTradesTheOldestForANewOneAfterEveryOtherGoal) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kStreetLevel));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->CurrentSegment(), 3);
    ScoreRing(*level, 1);
    EXPECT_EQ(level->LiveSegmentCount(), 4);   // segment 3 added, nothing given back
    LevelSegment* first = level->LoadedSegments()[0].Get();
    RingPoint* ringZero = level->GetRingByIndex(0);
    ScoreRing(*level, 3);
    EXPECT_EQ(level->CurrentSegment(), 5);
    EXPECT_EQ(level->LiveSegmentCount(), 4);
    // Segment 0 went back to the pool, and segment 4 may be that very instance again.
    const bool reused = level->LoadedSegments()[4].Get() == first;
    EXPECT_TRUE(reused || (!first->Object().ActiveSelf() && first->Object().Parent() == &street.pool->Object()));
    EXPECT_EQ(level->GetRingByIndex(0), ringZero);                  // ring 0 still maps to segment 0
    EXPECT_NE(level->GetRingByIndex(9), nullptr);
}

TEST(StreamedLevel, KeepsABoundedNumberOfSegmentsOverTwoHundredRingsAndReusesPooledOnes) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kStreetLevel));
    ASSERT_NE(level, nullptr);
    const std::size_t templates = level->City()->availableSegments.size();
    std::set<const engine::SceneObject*> objects;
    for (int ring = 0; ring < 200; ++ring) {
        ScoreRing(*level, ring);
        ASSERT_LE(level->LiveSegmentCount(), 4) << ring;
        ASSERT_NE(level->GetRingByIndex(ring + 1), nullptr) << ring;
        for (const auto& segment : level->LoadedSegments())
            if (segment) objects.insert(&segment->Object());
        if (ring % 50 == 0) street.Frames(1);
    }
    EXPECT_GE(level->Length(), 200);
    // Four out at most from a city of four templates: every segment is a pooled instance.
    EXPECT_EQ(objects.size(), templates);
    std::size_t pooledSegments = 0;   // the pool also keeps the targets of rings that had some
    for (std::size_t i = 0; i < street.pool->Object().ChildCount(); ++i)
        pooledSegments += street.pool->Object().Child(i).GetComponent<LevelSegment>() != nullptr;
    EXPECT_EQ(pooledSegments, templates - static_cast<std::size_t>(level->LiveSegmentCount()));
}

TEST(StreamedLevel, RestartKeepsTemplatesAndRingParametersOfRolledSegments) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kStreetLevel));
    ASSERT_NE(level, nullptr);
    for (int ring = 0; ring < 6; ++ring) ScoreRing(*level, ring);
    std::vector<const engine::Template*> before;
    for (const auto& param : level->SegmentParams()) before.push_back(param.SegmentPrefab().get());
    const RingPointMutatorParams firstRing = level->SegmentParams()[0].ring01params;
    level->Restart();
    EXPECT_EQ(level->CurrentSegment(), 3);
    EXPECT_EQ(level->Length(), 6);
    EXPECT_EQ(level->LiveSegmentCount(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(level->Segments()[static_cast<std::size_t>(s)]->Object().GetTemplate().get(), before[static_cast<std::size_t>(s)]);
    EXPECT_EQ(level->Segments()[0]->FirstRingParams(), firstRing);
    EXPECT_EQ(level->SegmentParams().size(), before.size());
}

TEST(StreamedLevel, WhereAMutatorIsFirstMetTheTutorialCityAndSegmentServeAndItsRingIsForced) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    // Level 4 is where the sideways board is first met (the mutator configuration).
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(4));
    ASSERT_NE(level, nullptr);
    const auto tutorialCity = street.engine->Resources().Load<CityPreset>("Levels/Cities/Tutorial");
    EXPECT_EQ(level->City(), tutorialCity.get());
    const SegmentParam& first = level->SegmentParams()[0];
    EXPECT_EQ(first.segmentIndex, SegmentParam::kSpecialOverridenSegmentIndex);
    EXPECT_EQ(first.SegmentPrefab()->Path(), "Levels/Segments/TutorialStraight");
    EXPECT_EQ(first.ring01params.moveType, MoveType::Horizontal);
    EXPECT_TRUE(first.ring01params.isTutorial);
    EXPECT_EQ(level->Segments()[0]->FirstRingParams(), first.ring01params);
    EXPECT_EQ(level->SegmentParams()[1].segmentIndex, 0);   // the tutorial city's only template
}

TEST(LevelFactory, StartingAPreloadedStreetUnloadsTheOldOneAndForgetsTemplatesOnlyItUsed) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    // Level 5 and level 8 are in different cities (Harbour, Downtown).
    auto* old = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(5));
    ASSERT_NE(old, nullptr);
    const engine::TemplatePtr oldTemplate = old->City()->availableSegments.front();
    engine::Ref<Level> oldRef = old;
    street.factory->PreloadLevel(8);
    ASSERT_TRUE(street.FramesUntilPreloaded());
    EXPECT_TRUE(oldRef);   // still playing while the next one loads
    auto* next = dynamic_cast<InfiniteLevel*>(street.factory->StartPreloadedLevel());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->City(), nullptr);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(street.pool->InPool(oldTemplate));
    EXPECT_TRUE(street.pool->InPool(next->City()->availableSegments.front()));
    EXPECT_EQ(street.factory->CurrentPlayingLevel(), next);
    EXPECT_EQ(next->levelIndex, 8);
    EXPECT_EQ(next->levelsInGroup, 10);
    EXPECT_TRUE(next->Object().ActiveSelf());
    // Started again while preloaded: the preloaded level is handed out whatever the index.
    EXPECT_EQ(street.factory->StartLevelImmediate(40), next);
    EXPECT_FALSE(street.factory->IsPreloaded());
}

}  // namespace
