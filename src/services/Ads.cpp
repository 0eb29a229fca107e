/*
 * Gives the ad enums fixed text, such as for log lines. The views point at string literals, so
 * they stay valid for the whole run. The switches have no default, which lets a compiler warn
 * about an enumerator without a name; a value outside the enum falls through to "unknown".
 */
#include "services/Ads.h"

std::string_view ToString(ADSType type) {
    switch (type) {
    case ADSType::RestartVideo: return "RestartVideo";
    case ADSType::RerollVideo: return "RerollVideo";
    case ADSType::DailyCardVideo: return "DailyCardVideo";
    case ADSType::DailyBonusVideo: return "DailyBonusVideo";
    case ADSType::RenewQuestsVideo: return "RenewQuestsVideo";
    case ADSType::CardUpgradeVideo: return "CardUpgradeVideo";
    case ADSType::MainScreenRewardVideo: return "MainScreenRewardVideo";
    case ADSType::RenewDailySingleCardsVideo: return "RenewDailySingleCardsVideo";
    case ADSType::InGameSkip: return "InGameSkip";
    case ADSType::SpecialOfferUpgradeBall: return "SpecialOfferUpgradeBall";
    case ADSType::SpecialOfferRoulette: return "SpecialOfferRoulette";
    }
    return "unknown";
}

// Only two outcomes exist here: any value other than WinInterstitial reads as "LoseInterstitial",
// never "unknown".
std::string_view ToString(ADSInterstitialType type) {
    return type == ADSInterstitialType::WinInterstitial ? "WinInterstitial" : "LoseInterstitial";
}

std::string_view ToString(ADSShowResult result) {
    switch (result) {
    case ADSShowResult::Failed: return "Failed";
    case ADSShowResult::Skipped: return "Skipped";
    case ADSShowResult::Finished: return "Finished";
    }
    return "unknown";
}
