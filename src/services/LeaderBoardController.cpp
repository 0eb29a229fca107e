#include "services/LeaderBoardController.h"

#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"

#include <spdlog/spdlog.h>

LeaderBoardController::LeaderBoardController(engine::Engine* engine, std::unique_ptr<LeaderBoardProvider> provider)
    : _engine(engine), _provider(std::move(provider)) {}

LeaderBoardController::~LeaderBoardController() { _loading.Stop(); }

engine::Routine LeaderBoardController::InitAsync() {
    Init();
    co_return;
}

void LeaderBoardController::Init() {
    if (IsSignIn()) StartTryLoadHighScore();
}

void LeaderBoardController::SetSettingsProvider(ILeaderBoardSettings* settings) {
    _settings = settings;
    if (!_settings) return;
    if (_settings->IsAutoSignIn()) SignIn([](bool) {});
    TryResendScore();
}

void LeaderBoardController::SignIn(std::function<void(bool)> callBack) {
    spdlog::info("[LeaderBoardController] try sign in");
    if (!_provider) {
        if (callBack) callBack(false);
        return;
    }
    _provider->SignIn([this, alive = std::weak_ptr<bool>(_alive), callBack = std::move(callBack)](bool signedIn) {
        if (!alive.lock()) return;
        spdlog::info("[LeaderBoardController] sign in result: {}", signedIn ? "True" : "False");
        if (!signedIn) {
            if (callBack) callBack(false);
            return;
        }
        if (_settings) _settings->ActivateAutoSignIn();
        if (callBack) callBack(true);
        StartTryLoadHighScore();
    });
}

void LeaderBoardController::SendScore(std::int64_t score, LeaderBoard leaderBoard) {
    if (IsSignIn()) _provider->SendScore(score, leaderBoard);
}

void LeaderBoardController::TryResendScore() {
    if (!IsSignIn() || !_settings || !_isHighScoreLoaded) return;
    const std::int64_t score = _settings->GetScore(LeaderBoard::Main);
    if (score > _highScore) SendScore(score, LeaderBoard::Main);
}

void LeaderBoardController::OpenLeaderBoard(LeaderBoard leaderBoard) {
    if (IsSignIn()) _provider->OpenLeaderBoard(leaderBoard);
}

bool LeaderBoardController::CanShowSignOffer() {
    if (!_settings || !_provider || IsSignIn() || !_provider->CanShowSignInOffer()) return false;
    return _settings->CanShowSignOffer();
}

void LeaderBoardController::ResetScore() {
    if (_provider) _provider->ResetScore(LeaderBoard::Main);
}

bool LeaderBoardController::IsLoadingHighScore() const { return _loading.IsRunning(); }

void LeaderBoardController::StartTryLoadHighScore() {
    if (_loading.IsRunning()) return;   // one at a time
    if (!_engine) {
        spdlog::error("[LeaderBoardController] no engine to load the high score on");
        return;
    }
    _loading = _engine->Routines().Start(TryLoadHighScore());
}

// Passes until the score is loaded and, when the level is above it, resent.
engine::Routine LeaderBoardController::TryLoadHighScore() {
    for (;;) {
        while (!IsSignIn()) co_await engine::WaitRealSeconds(_tryLoadHighScorePeriodSeconds);
        if (!_isHighScoreLoaded) {
            _isWaitScoreCallback = true;
            _provider->GetScore(LeaderBoard::Main, [this, alive = std::weak_ptr<bool>(_alive)](bool loaded, std::int64_t score) {
                if (!alive.lock()) return;
                if (loaded) _highScore = score;
                _isHighScoreLoaded = loaded;
                _isWaitScoreCallback = false;
            });
            co_await engine::WaitUntil([this] { return !_isWaitScoreCallback; });
        }
        if (_isHighScoreLoaded) {
            TryResendScore();
            co_return;
        }
        co_await engine::WaitRealSeconds(_tryLoadHighScorePeriodSeconds);
    }
}
