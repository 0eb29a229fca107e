#pragma once

#include "platform/LeaderBoardBook.h"

#include <functional>
#include <optional>
#include <string>

// What the desktop's leaderboard service shows: its sign-in and its board, as game panels.
class ILeaderBoardScreens {
public:
    virtual ~ILeaderBoardScreens() = default;
    // Asks for the name to sign in with, `suggested` filled in. `answer` gets the name, or none
    // when the player cancels or there is nowhere to ask.
    virtual void AskSignIn(std::string suggested, std::function<void(std::optional<std::string>)> answer) = 0;
    // Opens the board, still loading, `ownPlayer`'s row to be marked; false when there is
    // nowhere to show it.
    virtual bool OpenBoard(const std::string& ownPlayer) = 0;
    // The board's rows for the open board; none: it could not be loaded.
    virtual void FillBoard(const std::optional<platform::LeaderBoardStandings>& standings) = 0;
};
