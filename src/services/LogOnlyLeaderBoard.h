#pragma once

#include "services/LeaderBoard.h"

// Stand-in until the leaderboard lands: one log line per call; never supported or signed in.
class LogOnlyLeaderBoard final : public ILeaderBoard {
public:
    engine::Routine InitAsync() override;
    void Init() override;
    bool IsSupported() override;
    bool IsSignIn() override;
    void SignIn(std::function<void(bool)> callBack) override;
    void SendScore(std::int64_t score, LeaderBoard board) override;
    void OpenLeaderBoard(LeaderBoard board) override;
    bool CanShowSignOffer() override;
};
