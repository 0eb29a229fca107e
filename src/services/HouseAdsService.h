#pragma once

#include "platform/HouseAds.h"
#include "services/Ads.h"
#include "services/LogOnlyAds.h"

#include <memory>

// The ads of the desktop build: the two rewarded videos the match offers now, a continue
// (RestartVideo) and a skipped hoop (InGameSkip), are house ads; every other kind, the
// interstitials and the banner answer as the log-only stand-in does (one log line, nothing
// available, a show fails) until the rest of the ads land.
class HouseAdsService final : public IAds {
public:
    explicit HouseAdsService(platform::HouseAdsDefinition definition);

    // The house ads themselves: the program draws them over the UI and gives them the back key.
    platform::HouseAds& HouseAds() { return _houseAds; }

    // Whether house ads answer for `type`.
    static bool Answers(ADSType type) { return type == ADSType::RestartVideo || type == ADSType::InGameSkip; }
    // The placement name the ad network knows the kind by.
    static std::string_view Placement(ADSType type);

    engine::Routine InitAsync() override;
    void Init() override;
    bool IsVideoADSAvailable(ADSType type) override;
    // Failed at once when no video is available; otherwise the result arrives in a later frame.
    void Show(ADSType type, ADSShowDelegate onShow) override;
    bool IsInterstitialAvailable(ADSInterstitialType type) override;
    void ShowOrSkipInterstitial(ADSInterstitialType type) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    platform::HouseAds _houseAds;
    LogOnlyAds _logOnly;   // the kinds that are not house ads yet
};
