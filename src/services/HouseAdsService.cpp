/*
 * Serves rewarded videos for restart and in-game skip from the house ads, and passes other video
 * kinds, interstitials and the banner to _logOnly. For a video, Answers picks the route first; a
 * house ad's result is then translated to ADSShowResult and handed to the caller's callback.
 */
#include "services/HouseAdsService.h"

#include <spdlog/spdlog.h>

namespace {

// A value outside the enum counts as Failed, so callers grant no reward for it.
ADSShowResult ToShowResult(platform::HouseAdResult result) {
    switch (result) {
    case platform::HouseAdResult::Finished: return ADSShowResult::Finished;
    case platform::HouseAdResult::Skipped: return ADSShowResult::Skipped;
    case platform::HouseAdResult::Failed: return ADSShowResult::Failed;
    }
    return ADSShowResult::Failed;
}

} // namespace

HouseAdsService::HouseAdsService(platform::HouseAdsDefinition definition) : _houseAds(std::move(definition)) {}

// The empty text marks a kind without a house ad placement.
std::string_view HouseAdsService::Placement(ADSType type) {
    switch (type) {
    case ADSType::RestartVideo: return "Restart";
    case ADSType::InGameSkip: return "inGameSkip";
    default: return "";
    }
}

// The co_return makes this a coroutine; it awaits nothing, so it finishes without holding up the
// boot.
engine::Routine HouseAdsService::InitAsync() {
    spdlog::info("[ADSController] InitAsync: house ads for RestartVideo and InGameSkip, loading");
    co_return;
}

void HouseAdsService::Init() { spdlog::info("[ADSController] Init: house ads for RestartVideo and InGameSkip"); }

// Asked every time a panel decides what to offer, so it writes no log line.
bool HouseAdsService::IsVideoADSAvailable(ADSType type) {
    if (!Answers(type)) return _logOnly.IsVideoADSAvailable(type);
    return _houseAds.IsAvailable();
}

void HouseAdsService::Show(ADSType type, ADSShowDelegate onShow) {
    if (!Answers(type)) {
        _logOnly.Show(type, std::move(onShow));
        return;
    }
    // Availability is asked again because it may have changed since the panel made its offer. In
    // this case the callback runs before Show returns.
    if (!_houseAds.IsAvailable()) {
        spdlog::info("[ADSController] Show {}: no video available, Failed", ToString(type));
        if (onShow) onShow(ADSShowResult::Failed);
        return;
    }
    spdlog::info("[ADSController] Show {}", ToString(type));
    // The lambda owns the callback and a copy of the type, since the result may arrive after Show
    // has returned and its parameters are gone.
    _houseAds.Show(Placement(type), [type, onShow = std::move(onShow)](platform::HouseAdResult result) {
        spdlog::info("[ADSController] {} result {}", ToString(type), platform::ToString(result));
        if (onShow) onShow(ToShowResult(result));
    });
}

bool HouseAdsService::IsInterstitialAvailable(ADSInterstitialType type) { return _logOnly.IsInterstitialAvailable(type); }

void HouseAdsService::ShowOrSkipInterstitial(ADSInterstitialType type) { _logOnly.ShowOrSkipInterstitial(type); }

void HouseAdsService::ShowBanner() { _logOnly.ShowBanner(); }

void HouseAdsService::HideBanner() { _logOnly.HideBanner(); }
