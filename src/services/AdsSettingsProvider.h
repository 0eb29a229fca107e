#pragma once

// The game's answers that the ads rules ask for (the game settings provider gives them).
class IADSSettingsProvider {
public:
    virtual ~IADSSettingsProvider() = default;
    virtual bool IsNoADSPurchased() = 0;
    virtual bool CanShowBanner() = 0;
    virtual bool IsTutorialFinished() = 0;
};
