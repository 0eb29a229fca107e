#pragma once

#include "services/LeaderBoard.h"

// The game's answers that the leaderboard asks for (the game settings provider gives them).
class ILeaderBoardSettings {
public:
    virtual ~ILeaderBoardSettings() = default;
    virtual bool CanShowSignOffer() = 0;
    virtual int GetScore(LeaderBoard leaderBoard) = 0;
    virtual bool IsAutoSignIn() = 0;
    virtual void ActivateAutoSignIn() = 0;
};
