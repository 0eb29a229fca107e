/*
 * Returns nullopt, which callers must already handle as an empty draw.
 */
#include "meta/LogOnlyRewards.h"

#include <spdlog/spdlog.h>

std::optional<int> LogOnlyRewards::NextBall() {
    spdlog::info("[RewardsSystem] NextBall: no rewards yet, none");
    return std::nullopt;
}
