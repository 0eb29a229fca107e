#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <string_view>

// The kinds of rewarded video.
enum class ADSType {
    RestartVideo = 0,
    RerollVideo = 1,
    DailyCardVideo = 2,
    DailyBonusVideo = 3,
    RenewQuestsVideo = 4,
    CardUpgradeVideo = 5,
    MainScreenRewardVideo = 6,
    RenewDailySingleCardsVideo = 7,
    InGameSkip = 8,
    SpecialOfferUpgradeBall = 9,
    SpecialOfferRoulette = 10,
};

enum class ADSInterstitialType { WinInterstitial = 0, LoseInterstitial = 1 };

// Callers grant a reward only on Finished.
enum class ADSShowResult { Failed = 0, Skipped = 1, Finished = 2 };

using ADSShowDelegate = std::function<void(ADSShowResult)>;

std::string_view ToString(ADSType type);
std::string_view ToString(ADSInterstitialType type);
std::string_view ToString(ADSShowResult result);

// The game's ads: rewarded videos, interstitials and the banner.
class IAds {
public:
    virtual ~IAds() = default;
    // Prepares the ad providers; the boot scene runs it to its end before the game scene starts.
    virtual engine::Routine InitAsync() = 0;
    virtual void Init() = 0;
    virtual bool IsVideoADSAvailable(ADSType type) = 0;
    // `onShow` gets the outcome, possibly later, always on the main thread.
    virtual void Show(ADSType type, ADSShowDelegate onShow) = 0;
    virtual bool IsInterstitialAvailable(ADSInterstitialType type) = 0;
    virtual void ShowOrSkipInterstitial(ADSInterstitialType type) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};
