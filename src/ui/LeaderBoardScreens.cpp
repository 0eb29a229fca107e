#include "ui/LeaderBoardScreens.h"

#include "ui/LeaderBoardPanel.h"
#include "ui/LeaderBoardSignInPanel.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

namespace {

template <class T>
T* ScenePanel(const char* className) {
    UIController* ui = UIController::Instance();
    T* panel = ui ? dynamic_cast<T*>(ui->GetPanel(className)) : nullptr;
    if (!panel) spdlog::info("[LeaderBoard] this scene has no {}", className);
    return panel;
}

} // namespace

void LeaderBoardScreens::AskSignIn(std::string suggested, std::function<void(std::optional<std::string>)> answer) {
    auto* panel = ScenePanel<LeaderBoardSignInPanel>("LeaderBoardSignInPanel");
    if (!panel) {
        answer(std::nullopt);
        return;
    }
    panel->Ask(std::move(suggested), std::move(answer));
    UIController::Instance()->PushPanel("LeaderBoardSignInPanel");
}

bool LeaderBoardScreens::OpenBoard(const std::string& ownPlayer) {
    auto* panel = ScenePanel<LeaderBoardPanel>("LeaderBoardPanel");
    if (!panel) return false;
    panel->Open(ownPlayer);
    UIController::Instance()->PushPanel("LeaderBoardPanel");
    return true;
}

void LeaderBoardScreens::FillBoard(const std::optional<platform::LeaderBoardStandings>& standings) {
    if (auto* panel = ScenePanel<LeaderBoardPanel>("LeaderBoardPanel")) panel->Fill(standings);
}
