#include "core/LogOnlyGameActions.h"

#include <spdlog/spdlog.h>

void LogOnlyGameActions::Play() { spdlog::info("[Game] Play: no match controller yet"); }

void LogOnlyGameActions::NextLevel() { spdlog::info("[Game] NextLevel: no match controller yet"); }

void LogOnlyGameActions::Restart(bool pushPanel) {
    spdlog::info("[Game] Restart (pushPanel {}): no match controller yet", pushPanel);
}

void LogOnlyGameActions::ApplicationQuit() {
    spdlog::info("[Game] ApplicationQuit{}", _quit ? "" : ": nothing to quit");
    if (_quit) _quit();
}

bool LogOnlyGameActions::CanShowDailyBonusButtonOnPlayPanel() {
    spdlog::info("[Game] CanShowDailyBonusButtonOnPlayPanel: no profile yet, so no");
    return false;
}

void LogOnlyGameActions::SetLeaderBoardSignInOfferShowed() {
    spdlog::info("[Game] IsLeaderBoardSignInOfferShowed set: no profile yet");
}
