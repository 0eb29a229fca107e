#include "core/LogOnlyGameActions.h"

#include "core/ProfileSession.h"
#include "services/Store.h"
#include "settings/GDPRConfig.h"
#include "ui/StartPanelChoice.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

LogOnlyGameActions::LogOnlyGameActions(LogOnlyGameWiring wiring) : _wiring(std::move(wiring)) {}

void LogOnlyGameActions::Play() { spdlog::info("[Game] Play: no match controller yet"); }

void LogOnlyGameActions::NextLevel() { spdlog::info("[Game] NextLevel: no match controller yet"); }

void LogOnlyGameActions::Restart(bool pushPanel) {
    spdlog::info("[Game] Restart (pushPanel {}): no match controller yet", pushPanel);
}

void LogOnlyGameActions::ApplicationQuit() {
    spdlog::info("[Game] ApplicationQuit{}", _wiring.quit ? "" : ": nothing to quit");
    if (_wiring.quit) _wiring.quit();
}

bool LogOnlyGameActions::CanShowDailyBonusButtonOnPlayPanel() {
    const profile::Profile* player = PlayerProfile();
    if (!player) {
        spdlog::info("[Game] CanShowDailyBonusButtonOnPlayPanel: no profile, so no");
        return false;
    }
    return player->system.tutorialIsFinished &&
           (player->system.isSecondLevelFirstTimeStarted || player->currentLevel > 2);
}

void LogOnlyGameActions::SetLeaderBoardSignInOfferShowed() {
    if (profile::Profile* player = PlayerProfile()) {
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
    UIController* ui = UIController::Instance();
    if (!ui) {
        spdlog::warn("[Game] PushStartPanel: no UIController in the scene");
        return;
    }
    const profile::Profile* player = PlayerProfile();
    profile::SystemData newPlayer;
    newPlayer.__set_tutorialIsFinished(false);
    const profile::SystemData& system = player ? player->system : newPlayer;
    bool needConsent = !system.acceptedGDPR;
    if (_wiring.store) needConsent = NeedToShowGDPR(system, _wiring.gdprConfig.get(), *_wiring.store);
    const StartPanelChoice choice = ChooseStartPanel(system, needConsent, _tutorialParameter);
    spdlog::info("[Game] start panel: {}", PanelClassOf(choice));
    ui->PushPanel(PanelClassOf(choice));
}

void LogOnlyGameActions::SetHapticsOn(bool on) {
    spdlog::info("[Game] haptics {}: no haptics plugin yet", on ? "on" : "off");
}

void LogOnlyGameActions::Vibrate() { spdlog::info("[Game] vibrate: no haptics plugin yet"); }

void LogOnlyGameActions::SetupAntialiasing(bool on) {
    spdlog::info("[QualitySetter] SetupAntialiasing({}): no quality setter yet", on);
}
