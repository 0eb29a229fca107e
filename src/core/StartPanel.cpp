#include "core/StartPanel.h"

#include "services/Store.h"
#include "settings/GDPRConfig.h"
#include "ui/StartPanelChoice.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

void PushFirstPanel(const profile::Profile* player, IStore* store, const GDPRConfig* gdprConfig,
                    TutorialParameter tutorialParameter) {
    UIController* ui = UIController::Instance();
    if (!ui) {
        spdlog::warn("[Game] PushStartPanel: no UIController in the scene");
        return;
    }
    profile::SystemData newPlayer;
    newPlayer.__set_tutorialIsFinished(false);
    const profile::SystemData& system = player ? player->system : newPlayer;
    bool needConsent = !system.acceptedGDPR;
    if (store) needConsent = NeedToShowGDPR(system, gdprConfig, *store);
    const StartPanelChoice choice = ChooseStartPanel(system, needConsent, tutorialParameter);
    spdlog::info("[Game] start panel: {}", PanelClassOf(choice));
    ui->PushPanel(PanelClassOf(choice));
}
