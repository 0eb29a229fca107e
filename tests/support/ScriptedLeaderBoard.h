#pragma once

// A leaderboard provider whose answers the test gives, and the game's leaderboard answers held
// in plain fields: what the leaderboard controller is tested with.

#include "services/LeaderBoardProvider.h"
#include "services/LeaderBoardSettings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedLeaderBoardProvider final : public LeaderBoardProvider {
public:
    bool IsSignIn() override { return signedIn; }
    void SignIn(std::function<void(bool)> result) override {
        calls.push_back("SignIn");
        signedIn = signInWorks;
        result(signedIn);
    }
    void SendScore(std::int64_t score, LeaderBoard) override { calls.push_back("SendScore " + std::to_string(score)); }
    bool CanShowSignInOffer() override { return offers; }
    void ResetScore(LeaderBoard) override { calls.push_back("ResetScore"); }
    void OpenLeaderBoard(LeaderBoard) override { calls.push_back("OpenLeaderBoard"); }
    std::int64_t GetScore(LeaderBoard, std::function<void(bool, std::int64_t)> result) override {
        calls.push_back("GetScore");
        pendingScore = std::move(result);
        return 0;
    }

    // Answers the score load waiting, if any.
    void AnswerScore(bool loaded, std::int64_t score) {
        auto result = std::exchange(pendingScore, nullptr);
        if (result) result(loaded, score);
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    bool signedIn = false;
    bool signInWorks = true;
    bool offers = false;
    std::vector<std::string> calls;
    std::function<void(bool, std::int64_t)> pendingScore;
};

class PlainLeaderBoardSettings final : public ILeaderBoardSettings {
public:
    bool CanShowSignOffer() override { return canShowSignOffer; }
    int GetScore(LeaderBoard) override { return score; }
    bool IsAutoSignIn() override { return autoSignIn; }
    void ActivateAutoSignIn() override { autoSignIn = true; }

    bool canShowSignOffer = false;
    int score = 1;
    bool autoSignIn = false;
};

} // namespace testing_support
