#pragma once

// A stable sort for the few elements a step sorts (contact observations, poses to write back):
// the order std::stable_sort gives, without the scratch buffer it takes from the heap each call.
// Long ranges (a level full of resting crates) still go to std::stable_sort.

#include <algorithm>
#include <iterator>

namespace engine::physics_detail {

inline constexpr std::ptrdiff_t kSmallSortLimit = 32;

template <class Iterator, class Less = std::less<>>
void StableSortSmall(Iterator first, Iterator last, Less less = {}) {
    if (std::distance(first, last) > kSmallSortLimit) {
        std::stable_sort(first, last, less);
        return;
    }
    for (Iterator at = first; at != last; ++at) {
        // Behind the equal elements before it: equal elements keep their order.
        std::rotate(std::upper_bound(first, at, *at, less), at, std::next(at));
    }
}

}  // namespace engine::physics_detail
