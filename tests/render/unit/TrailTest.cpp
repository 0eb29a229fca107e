/*
 * Feeds a trail positions and explicit times and checks which points it keeps. No real time
 * passes, so ages follow from the numbers in each test. The shared lifetime of 0.5 s and minimum
 * spacing of 0.1 decide whether an Update adds a point, moves the head or drops old points.
 */
#include "engine/render/Trail.h"

#include <gtest/gtest.h>

namespace {

engine::Trail MakeTrail() {
    engine::TrailDefinition d;
    d.lifetime = 0.5f;
    d.minVertexDistance = 0.1f;
    return engine::Trail(d);
}

TEST(Trail, KeepsAPointEachTimeTheHeadHasMovedFarEnough) {
    engine::Trail trail = MakeTrail();
    for (int i = 0; i <= 10; ++i) trail.Update({i * 0.1f, 0.0f, 0.0f}, i * 0.01f);
    EXPECT_EQ(trail.Points().size(), 11u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 1.0f);
}

TEST(Trail, TheHeadFollowsSmallMovesWithoutAddingPoints) {
    engine::Trail trail = MakeTrail();
    trail.Update({0, 0, 0}, 0.0f);
    trail.Update({0.2f, 0, 0}, 0.01f);
    for (int i = 1; i <= 5; ++i) trail.Update({0.2f + i * 0.01f, 0, 0}, 0.01f + i * 0.01f);
    // Two kept points, x = 0 and 0.2, plus a head that moves: 0.25 is 0.05 from 0.2, below the 0.1
    // minimum.
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 0.25f);
}

TEST(Trail, ForgetsPointsOlderThanItsLifetime) {
    engine::Trail trail = MakeTrail();
    for (int i = 0; i < 100; ++i) trail.Update({i * 0.2f, 0, 0}, i * 0.1f);
    for (const auto& p : trail.Points()) EXPECT_GE(p.time, trail.Now() - 0.5f);
    // The last update is at 9.9 s, so the window from 9.4 to 9.9 holds at most six updates 0.1 s
    // apart.
    EXPECT_LE(trail.Points().size(), 6u);
    EXPECT_FLOAT_EQ(trail.AgeOf(trail.Points().back()), 0.0f);
}

TEST(Trail, AfterStoppingTheRibbonAgesOutWhereItWas) {
    engine::Trail trail = MakeTrail();
    for (int i = 0; i < 5; ++i) trail.Update({i * 0.2f, 0, 0}, i * 0.05f);
    trail.SetEmitting(false);
    trail.Update({50, 0, 0}, 0.3f);
    for (const auto& p : trail.Points()) EXPECT_LT(p.position.x, 1.0f);
    trail.Update({60, 0, 0}, 2.0f);
    EXPECT_TRUE(trail.Points().empty());
}

TEST(Trail, ClearingDropsTheRibbonSoATeleportDrawsNoStreak) {
    engine::Trail trail = MakeTrail();
    for (int i = 0; i < 5; ++i) trail.Update({i * 0.2f, 0, 0}, i * 0.05f);
    trail.Clear();
    // At 0.3 s the old points would still be within their lifetime, so their absence is Clear's
    // doing.
    trail.Update({100, 0, 0}, 0.3f);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_FLOAT_EQ(trail.Points()[0].position.x, 100.0f);
}

} // namespace
