/*
 * Answers false to both calls, so callers carry on as they do when no gift is due.
 */
#include "meta/LogOnlyDailyBonus.h"

#include <spdlog/spdlog.h>

bool LogOnlyDailyBonus::RewardIsReady() {
    spdlog::info("[DailyBonusManager] RewardIsReady: no daily bonus yet, false");
    return false;
}

bool LogOnlyDailyBonus::TryToShowDailyBonus() {
    spdlog::info("[DailyBonusManager] TryToShowDailyBonus: no daily bonus yet, not shown");
    return false;
}
