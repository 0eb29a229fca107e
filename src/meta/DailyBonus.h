#pragma once

// The daily gift calendar as the panels reach it.
class IDailyBonus {
public:
    virtual ~IDailyBonus() = default;
    virtual bool RewardIsReady() = 0;
    // Shows the daily bonus when it is ready; true when it was shown.
    virtual bool TryToShowDailyBonus() = 0;
};
