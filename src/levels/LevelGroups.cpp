#include "levels/LevelGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The next group end after `end` (>= 21). The step is taken from the single-precision sine of
// the end, as the groups were tuned; the end itself is kept as an integer, because a float end
// stops advancing once the step falls below its spacing (above 2^26).
std::int64_t NextEnd(std::int64_t end) {
    const float e = static_cast<float>(end);
    const float first = std::clamp(std::nearbyint(e * 0.3f), 3.0f, 6.0f);
    const float second = std::trunc(std::clamp(std::fabs(std::sin(e)) * 5.0f, 1.0f, 4.0f));
    return end + static_cast<std::int64_t>(first) + static_cast<std::int64_t>(second);
}

// Every group end up to the largest level a profile may hold, worked out once (immutable after).
const std::vector<std::int64_t>& KnownEnds() {
    static const std::vector<std::int64_t> ends = [] {
        std::vector<std::int64_t> list{21};
        while (list.back() < 100'010) list.push_back(NextEnd(list.back()));
        return list;
    }();
    return ends;
}

} // namespace

namespace LevelGroups {

int GetLevelsCountInGroup(int levelIndex) {
    if (levelIndex <= 0) return 1;
    if (levelIndex <= 2) return 2;
    if (levelIndex <= 4) return 4;
    if (levelIndex <= 7) return 7;
    if (levelIndex <= 10) return 10;
    if (levelIndex <= 13) return 13;
    if (levelIndex <= 16) return 16;
    if (levelIndex <= 21) return 21;
    const std::vector<std::int64_t>& ends = KnownEnds();
    std::int64_t end = ends.back();
    if (levelIndex <= end) {
        end = *std::lower_bound(ends.begin(), ends.end(), static_cast<std::int64_t>(levelIndex));
    } else {
        while (end < levelIndex) end = NextEnd(end);
    }
    return static_cast<int>(std::min<std::int64_t>(end, std::numeric_limits<int>::max()));
}

int GetPreviousGroupEnd(int levelIndex) {
    const int end = GetLevelsCountInGroup(levelIndex);
    for (int j = levelIndex - 1; j >= 0; --j) {
        const int other = GetLevelsCountInGroup(j);
        if (other != end) return other;
    }
    return 1;
}

} // namespace LevelGroups
