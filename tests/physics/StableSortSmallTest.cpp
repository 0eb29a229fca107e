// The step's small stable sort orders exactly as std::stable_sort, short ranges and long.

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/detail/StableSortSmall.h"

namespace {

using Item = std::pair<int, int>;  // (key, original position)

TEST(StableSortSmall, OrdersLikeStdStableSortAndKeepsEqualKeysInTheirOrder) {
    for (const int count : {0, 1, 2, 7, 32, 33, 200}) {
        SCOPED_TRACE(count);
        std::vector<Item> items;
        for (int i = 0; i < count; ++i) items.emplace_back((i * 7919) % 5, i);  // many equal keys
        std::vector<Item> expected = items;
        const auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        engine::physics_detail::StableSortSmall(items.begin(), items.end(), byKey);
        EXPECT_EQ(items, expected);
    }
}

}  // namespace
