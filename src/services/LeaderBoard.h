#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>

enum class LeaderBoard { Main = 0 };

class ILeaderBoardSettings;

// The platform leaderboard: sign-in and the player's level on the board.
class ILeaderBoard {
public:
    virtual ~ILeaderBoard() = default;
    // The boot scene runs it to its end before the game scene starts.
    virtual engine::Routine InitAsync() = 0;
    virtual void Init() = 0;
    virtual bool IsSupported() = 0;
    virtual bool IsSignIn() = 0;
    // `callBack` gets whether the player is signed in afterwards, on the main thread.
    virtual void SignIn(std::function<void(bool)> callBack) = 0;
    virtual void SendScore(std::int64_t score, LeaderBoard board) = 0;
    virtual void OpenLeaderBoard(LeaderBoard board) = 0;
    virtual bool CanShowSignOffer() = 0;
    // The game's answers (score, auto sign-in); null while there is no match. Kept by the
    // leaderboard until replaced.
    virtual void SetSettingsProvider(ILeaderBoardSettings*) {}
};
