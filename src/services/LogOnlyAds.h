#pragma once

#include "services/Ads.h"

// Stand-in until the ads land: one log line per call; no ad is ever available, a show fails.
class LogOnlyAds final : public IAds {
public:
    engine::Routine InitAsync() override;
    void Init() override;
    bool IsVideoADSAvailable(ADSType type) override;
    void Show(ADSType type, ADSShowDelegate onShow) override;
    bool IsInterstitialAvailable(ADSInterstitialType type) override;
    void ShowOrSkipInterstitial(ADSInterstitialType type) override;
    void ShowBanner() override;
    void HideBanner() override;
};
