#pragma once

#include "platform/DesktopLeaderBoard.h"
#include "services/LeaderBoardProvider.h"
#include "services/LeaderBoardScreens.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The provider of the desktop build, over its leaderboard service (platform/DesktopLeaderBoard):
// Main is the board "top_level". The first sign-in of an install asks for a name (the login
// suggested) on the sign-in panel; once someone has signed in, later sign-ins are silent. The
// board shows on the leaderboard panel. It never offers signing in on its own.
class PlatformLeaderBoardProvider final : public LeaderBoardProvider {
public:
    struct Definition {
        platform::DesktopLeaderBoard::Definition service;
        ILeaderBoardScreens* screens = nullptr;   // null: no sign-in can be asked, no board shown
        std::string suggestedName;                // the name the sign-in panel starts with
        std::map<LeaderBoard, std::string> boardIds{{LeaderBoard::Main, "top_level"}};
    };

    explicit PlatformLeaderBoardProvider(Definition definition);

    bool IsSignIn() override { return _signedIn; }
    void SignIn(std::function<void(bool)> result) override;
    void SendScore(std::int64_t score, LeaderBoard board) override;
    bool CanShowSignInOffer() override { return false; }
    void ResetScore(LeaderBoard board) override;
    void OpenLeaderBoard(LeaderBoard board) override;
    std::int64_t GetScore(LeaderBoard board, std::function<void(bool, std::int64_t)> result) override;

    // For the run's summary: scores sent, boards shown, the player's score as the board last
    // answered (-1 before any answer with the player on it).
    int Reports() const { return _reports; }
    int Opened() const { return _opened; }
    std::int64_t LastScore() const { return _lastScore; }
    platform::DesktopLeaderBoard& Service() { return _service; }

private:
    const std::string* BoardId(LeaderBoard board) const;
    void Note(const std::optional<platform::LeaderBoardStandings>& standings);
    void FinishSignIn(bool signedIn);

    Definition _definition;
    platform::DesktopLeaderBoard _service;
    bool _signedIn = false;
    std::vector<std::function<void(bool)>> _waiting;   // sign-ins waiting for the panel's answer
    int _reports = 0;
    int _opened = 0;
    std::int64_t _lastScore = -1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
