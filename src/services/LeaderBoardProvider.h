#pragma once

#include "services/LeaderBoard.h"

#include <cstdint>
#include <functional>

// The adapter between the leaderboard controller and the platform's leaderboard service.
class LeaderBoardProvider {
public:
    virtual ~LeaderBoardProvider() = default;
    virtual bool IsSignIn() = 0;
    // `result` gets whether the player is signed in afterwards, on the main thread (maybe later).
    virtual void SignIn(std::function<void(bool)> result) = 0;
    // Fire and forget.
    virtual void SendScore(std::int64_t score, LeaderBoard board) = 0;
    virtual bool CanShowSignInOffer() = 0;
    virtual void ResetScore(LeaderBoard board) = 0;
    virtual void OpenLeaderBoard(LeaderBoard board) = 0;
    // `result` gets whether the load succeeded and the player's score on the board (0 when
    // the board has none). Returns 0 at once; an unknown board gets no answer.
    virtual std::int64_t GetScore(LeaderBoard board, std::function<void(bool, std::int64_t)> result) = 0;
};

// The name the platform knows a board by ("Main"), for log lines.
const char* ToString(LeaderBoard board);
