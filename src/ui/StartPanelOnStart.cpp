/*
 * Hands the choice of the first panel to the match controller at scene start, or logs an error
 * when there is none.
 */
#include "ui/StartPanelOnStart.h"

#include "core/GameServices.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

void StartPanelOnStart::Start() {
    UIController* ui = UIController::Instance();
    GameServices* services = ui ? ui->Services() : nullptr;
    if (!services || !services->game) {
        spdlog::error("[UIController] no match controller to choose the first panel; none is shown");
        return;
    }
    services->game->PushStartPanel();
}
