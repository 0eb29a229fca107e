#pragma once

#include "engine/routine/RoutineHandle.h"
#include "services/LeaderBoard.h"
#include "services/LeaderBoardProvider.h"
#include "services/LeaderBoardSettings.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Engine;
class Routine;
}

// The game's leaderboard: signs the player in (by itself at start once they signed in before),
// submits the level reached after each won level, opens the board from the start panel and
// says whether signing in may be offered. It reaches the service through one provider and asks
// the game (the match's settings provider) for the score and the auto sign-in flag. It lives
// for the whole run; the match hands over its settings at start and takes them back when it
// goes.
//
// While signed in it loads the player's score on the board once (one load at a time, again
// every 10 s of real time while a load fails) and then sends the current level when it is
// above that score.
class LeaderBoardController final : public ILeaderBoard {
public:
    // `engine` runs the loading routine (stopped when the controller goes); null: no loading.
    LeaderBoardController(engine::Engine* engine, std::unique_ptr<LeaderBoardProvider> provider);
    ~LeaderBoardController() override;
    LeaderBoardController(const LeaderBoardController&) = delete;
    LeaderBoardController& operator=(const LeaderBoardController&) = delete;

    engine::Routine InitAsync() override;
    void Init() override;
    bool IsSupported() override { return true; }
    void SetSettingsProvider(ILeaderBoardSettings* settings) override;
    void SignIn(std::function<void(bool)> callBack) override;
    bool IsSignIn() override { return _provider && _provider->IsSignIn(); }
    void SendScore(std::int64_t score, LeaderBoard leaderBoard) override;
    void TryResendScore();
    void OpenLeaderBoard(LeaderBoard leaderBoard) override;
    bool CanShowSignOffer() override;
    void ResetScore();

    LeaderBoardProvider* Provider() const { return _provider.get(); }
    std::int64_t HighScore() const { return _highScore; }
    bool IsHighScoreLoaded() const { return _isHighScoreLoaded; }
    bool IsLoadingHighScore() const;

private:
    void StartTryLoadHighScore();
    engine::Routine TryLoadHighScore();

    engine::Engine* _engine;
    std::unique_ptr<LeaderBoardProvider> _provider;
    ILeaderBoardSettings* _settings = nullptr;
    std::int64_t _highScore = -1;
    bool _isHighScoreLoaded = false;
    float _tryLoadHighScorePeriodSeconds = 10.0f;
    bool _isWaitScoreCallback = false;
    engine::RoutineHandle _loading;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
