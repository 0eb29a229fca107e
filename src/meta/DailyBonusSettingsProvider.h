#pragma once

// The game's answer that the daily bonus asks for (the game settings provider gives it).
class IDailyBonusSettingsProvider {
public:
    virtual ~IDailyBonusSettingsProvider() = default;
    virtual bool CanShowDailyBonusButtonOnPlayPanel() = 0;
};
