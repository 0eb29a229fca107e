#pragma once

#include "services/LeaderBoardScreens.h"

// The leaderboard's screens as panels of the scene's UIController: the sign-in panel and the
// board. Without a controller (or the panel) nothing shows: the sign-in answers "no".
class LeaderBoardScreens final : public ILeaderBoardScreens {
public:
    void AskSignIn(std::string suggested, std::function<void(std::optional<std::string>)> answer) override;
    bool OpenBoard(const std::string& ownPlayer) override;
    void FillBoard(const std::optional<platform::LeaderBoardStandings>& standings) override;
};
