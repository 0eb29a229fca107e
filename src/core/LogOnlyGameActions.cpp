#include "core/LogOnlyGameActions.h"

#include "core/StartPanel.h"
#include "profile/file/ProfileFile.h"

#include <spdlog/spdlog.h>

LogOnlyGameActions::LogOnlyGameActions(LogOnlyGameWiring wiring) : _wiring(std::move(wiring)) {}

void LogOnlyGameActions::Play() { spdlog::info("[Game] Play: no match controller yet"); }

void LogOnlyGameActions::NextLevel() { spdlog::info("[Game] NextLevel: no match controller yet"); }

void LogOnlyGameActions::Restart(bool pushPanel) {
    spdlog::info("[Game] Restart (pushPanel {}): no match controller yet", pushPanel);
}

void LogOnlyGameActions::ApplicationQuit() {
    spdlog::info("[Game] ApplicationQuit{}", _wiring.quit ? "" : ": nothing to quit");
    // An empty std::function throws when called, so the test has to stay in front of the call.
    if (_wiring.quit) _wiring.quit();
}

bool LogOnlyGameActions::CanShowDailyBonusButtonOnPlayPanel() {
    const profile::Profile* player = PlayerProfile();
    if (!player) {
        spdlog::info("[Game] CanShowDailyBonusButtonOnPlayPanel: no profile, so no");
        return false;
    }
    // The tutorial must be finished in either case. At level 2 the answer then rests on the second
    // level's flag; from level 3 on it is yes without it.
    return player->system.tutorialIsFinished &&
           (player->system.isSecondLevelFirstTimeStarted || player->currentLevel > 2);
}

void LogOnlyGameActions::SetLeaderBoardSignInOfferShowed() {
    if (profile::Profile* player = PlayerProfile()) {
        // The nested setter cannot reach the profile's own mark for system, so it is set here.
        // Thrift leaves an optional field out of the written record while its mark is unset.
        player->__isset.system = true;
        player->system.__set_isLeaderBoardSignInOfferShowed(true);
    } else {
        spdlog::info("[Game] IsLeaderBoardSignInOfferShowed set: no profile");
    }
}

profile::Profile* LogOnlyGameActions::PlayerProfile() {
    return _wiring.profile ? &_wiring.profile->PlayerProfile() : nullptr;
}

void LogOnlyGameActions::SaveProfile() {
    if (!_wiring.profile) {
        spdlog::info("[Game] SaveProfile: no profile loaded");
        return;
    }
    _wiring.profile->Save();
}

void LogOnlyGameActions::PushStartPanel() {
    PushFirstPanel(PlayerProfile(), _wiring.store, _wiring.gdprConfig.get(), _tutorialParameter);
}

void LogOnlyGameActions::SetHapticsOn(bool on) {
    spdlog::info("[Game] haptics {}: no haptics plugin yet", on ? "on" : "off");
}

void LogOnlyGameActions::Vibrate() { spdlog::info("[Game] vibrate: no haptics plugin yet"); }

void LogOnlyGameActions::SetupAntialiasing(bool on) {
    spdlog::info("[QualitySetter] SetupAntialiasing({}): no quality setter yet", on);
}
