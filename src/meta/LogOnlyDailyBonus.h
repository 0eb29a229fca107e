#pragma once

#include "meta/DailyBonus.h"

// Stand-in until the daily bonus lands: one log line per call; never ready, never shown.
class LogOnlyDailyBonus final : public IDailyBonus {
public:
    bool RewardIsReady() override;
    bool TryToShowDailyBonus() override;
};
