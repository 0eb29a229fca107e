#pragma once

#include "core/GameActions.h"

#include <functional>

// Stand-in until the match controller lands: one log line per call. Quitting is real: it calls
// `quit` (the program ends its run); without one it only logs. There is no profile yet, so the
// tutorial counts as not finished and the daily bonus button as hidden.
class LogOnlyGameActions final : public IGameActions {
public:
    explicit LogOnlyGameActions(std::function<void()> quit = {}) : _quit(std::move(quit)) {}

    void Play() override;
    void NextLevel() override;
    void Restart(bool pushPanel) override;
    void ApplicationQuit() override;
    bool CanShowDailyBonusButtonOnPlayPanel() override;
    void SetLeaderBoardSignInOfferShowed() override;

private:
    std::function<void()> _quit;
};
