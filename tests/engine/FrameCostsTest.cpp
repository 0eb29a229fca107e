#include "engine/time/FrameCosts.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameCosts, WarmupFramesAreCountedButNotMeasured) {
    engine::FrameCosts costs(2);
    costs.Add(5000);
    costs.Add(4000);
    costs.Add(100);
    costs.Add(300);
    EXPECT_EQ(costs.Frames(), 4);
    EXPECT_DOUBLE_EQ(costs.MeanUs(), 200.0);
    EXPECT_EQ(costs.MaxUs(), 300);
}

TEST(FrameCosts, NinetyNinthPercentileIsNearestRank) {
    engine::FrameCosts costs(0);
    for (int i = 1; i <= 200; ++i) costs.Add(i);
    EXPECT_EQ(costs.P99Us(), 198);   // rank ceil(0.99 * 200) = 198
    EXPECT_EQ(costs.MaxUs(), 200);
}

TEST(FrameCosts, NoMeasuredFramesGiveZeros) {
    engine::FrameCosts costs(10);
    for (int i = 0; i < 10; ++i) costs.Add(1000);
    EXPECT_EQ(costs.Frames(), 10);
    EXPECT_EQ(costs.MeanUs(), 0.0);
    EXPECT_EQ(costs.P99Us(), 0);
    EXPECT_EQ(costs.MaxUs(), 0);
}

} // namespace
