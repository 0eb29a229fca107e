#include "engine/render/internal/DistanceField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 10 x 10 filled square in the middle of a 30 x 30 bitmap, 16 field units per texel.
struct Square : testing::Test {
    static constexpr int kSize = 30;
    std::vector<std::uint8_t> coverage = [] {
        std::vector<std::uint8_t> c(kSize * kSize, 0);
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x) c[y * kSize + x] = 255;
        return c;
    }();
    std::vector<std::uint8_t> field = engine::internal::DistanceFieldFromCoverage(coverage, kSize, kSize, 16.0f);
    int At(int x, int y) const { return field[y * kSize + x]; }
};

TEST_F(Square, HasItsEdgeAtHalfTheRangeRisingInsideAndFallingOutside) {
    EXPECT_NEAR(At(10, 15), 128 + 8, 1);   // first texel inside: half a texel from the edge
    EXPECT_NEAR(At(9, 15), 128 - 8, 1);    // first texel outside
    EXPECT_NEAR(At(14, 15), 128 + 4.5 * 16, 1);
    EXPECT_NEAR(At(5, 15), 128 - 4.5 * 16, 1);
    EXPECT_EQ(At(0, 0), 0);   // clamped far away
}

TEST_F(Square, MeasuresTrueEuclideanDistanceAroundCorners) {
    // From (6, 6) the nearest inside texel is the corner (10, 10): sqrt(32) texels away.
    EXPECT_NEAR(At(6, 6), 128 - (std::sqrt(32.0) - 0.5) * 16, 1);
}

TEST(DistanceField, OfAnEmptyOrMismatchedBitmapIsAllOutside) {
    const auto field = engine::internal::DistanceFieldFromCoverage(std::vector<std::uint8_t>(16, 0), 4, 4, 16.0f);
    for (auto v : field) EXPECT_EQ(v, 0);
    EXPECT_EQ(engine::internal::DistanceFieldFromCoverage(std::vector<std::uint8_t>(5, 255), 4, 4, 16.0f).size(), 5u);
}

} // namespace
