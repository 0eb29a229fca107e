#include "core/StartPanel.h"

#include "core/GameServices.h"
#include "services/Store.h"
#include "settings/GDPRConfig.h"
#include "ui/StartPanelChoice.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

void PushFirstPanel(const profile::Profile* player, IStore* store, const GDPRConfig* gdprConfig,
                    TutorialParameter tutorialParameter) {
    UIController* ui = UIController::Instance();
    if (!ui) {
        // A scene without panels (the hoop dev scene) starts play with a touch of the play area.
        spdlog::info("[Game] PushStartPanel: no UIController in the scene; no start panel");
        return;
    }
    profile::Profile newPlayer;
    newPlayer.system.__set_tutorialIsFinished(false);
    const profile::Profile& chosenFor = player ? *player : newPlayer;
    const profile::SystemData& system = chosenFor.system;
    bool needConsent = !system.acceptedGDPR;
    if (store) needConsent = NeedToShowGDPR(system, gdprConfig, *store);
    GameServices* services = ui->Services();
    // Events wait on this device until there is a profile and consent is given or not needed.
    if (services && services->analytics) services->analytics->AllowUpload(player && !needConsent);
    StartPageFacts page;
    page.hasRoulettePanel = ui->GetPanel("RoulettePanel") != nullptr;
    // The deck panel and its queue of new cards come later; until then that step is passed over.
    page.hasDeckPanel = ui->GetPanel("DeckPanel") != nullptr;
    page.dailyBonusReady = services && services->dailyBonus && services->dailyBonus->RewardIsReady();
    const StartPanelChoice choice = ChooseStartPanel(chosenFor, needConsent, tutorialParameter, page);
    if (choice == StartPanelChoice::DailyBonus) {
        spdlog::info("[Game] start panel: the daily bonus");
        services->dailyBonus->TryToShowDailyBonus();
        return;
    }
    spdlog::info("[Game] start panel: {}", PanelClassOf(choice));
    ui->PushPanel(PanelClassOf(choice));
}
