#pragma once

// A stable sort for the few elements a step sorts (contact observations, poses to write back):
// the order std::stable_sort gives, without the scratch buffer it takes from the heap each call.

#include <algorithm>
#include <iterator>

namespace engine::physics_detail {

template <class Iterator, class Less = std::less<>>
void StableSortSmall(Iterator first, Iterator last, Less less = {}) {
    for (Iterator at = first; at != last; ++at) {
        // Behind the equal elements before it: equal elements keep their order.
        std::rotate(std::upper_bound(first, at, *at, less), at, std::next(at));
    }
}

}  // namespace engine::physics_detail
