/*
 * Gives fixed answers to ad calls: each method writes one info line, both availability checks
 * return false and a video show reports Failed. No state is kept, so the calls may come in any
 * order.
 */
#include "services/LogOnlyAds.h"

#include <spdlog/spdlog.h>

engine::Routine LogOnlyAds::InitAsync() {
    spdlog::info("[ADSController] InitAsync: no ad system yet, nothing to wait for");
    // The co_return makes this function a coroutine; it finishes without ever suspending on a
    // wait.
    co_return;
}

void LogOnlyAds::Init() { spdlog::info("[ADSController] Init: no ad system yet"); }

bool LogOnlyAds::IsVideoADSAvailable(ADSType type) {
    spdlog::info("[ADSController] IsVideoADSAvailable {}: no ad system yet, false", ToString(type));
    return false;
}

void LogOnlyAds::Show(ADSType type, ADSShowDelegate onShow) {
    spdlog::info("[ADSController] Show {}: no ad system yet, Failed", ToString(type));
    // The delegate runs inside Show, before it returns, so a caller must be ready for the result
    // at once. An empty one is skipped.
    if (onShow) onShow(ADSShowResult::Failed);
}

bool LogOnlyAds::IsInterstitialAvailable(ADSInterstitialType type) {
    spdlog::info("[ADSController] IsInterstitialAvailable {}: no ad system yet, false", ToString(type));
    return false;
}

void LogOnlyAds::ShowOrSkipInterstitial(ADSInterstitialType type) {
    spdlog::info("[ADSController] ShowOrSkipInterstitial {}: no ad system yet, skipped", ToString(type));
}

void LogOnlyAds::ShowBanner() { spdlog::info("[ADSController] ShowBanner: no ad system yet"); }

void LogOnlyAds::HideBanner() { spdlog::info("[ADSController] HideBanner: no ad system yet"); }
