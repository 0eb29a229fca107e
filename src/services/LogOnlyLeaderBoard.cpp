/*
 * Answers leaderboard calls with one info line and a fixed negative result. No state is kept, so
 * SignIn changes nothing that a later IsSignIn reports, and neither call depends on Init having
 * run.
 */
#include "services/LogOnlyLeaderBoard.h"

#include <spdlog/spdlog.h>

engine::Routine LogOnlyLeaderBoard::InitAsync() {
    spdlog::info("[LeaderBoardController] InitAsync: no leaderboard yet, nothing to wait for");
    // Ends the routine without a wait, so a caller that runs it to its end is not held up.
    co_return;
}

void LogOnlyLeaderBoard::Init() { spdlog::info("[LeaderBoardController] Init: no leaderboard yet"); }

bool LogOnlyLeaderBoard::IsSupported() {
    spdlog::info("[LeaderBoardController] IsSupported: no leaderboard yet, false");
    return false;
}

bool LogOnlyLeaderBoard::IsSignIn() {
    spdlog::info("[LeaderBoardController] IsSignIn: no leaderboard yet, false");
    return false;
}

void LogOnlyLeaderBoard::SignIn(std::function<void(bool)> callBack) {
    spdlog::info("[LeaderBoardController] SignIn: no leaderboard yet, not signed in");
    // The callback gets its answer before SignIn returns, not in a later frame; an empty one is
    // skipped, as calling it would throw.
    if (callBack) callBack(false);
}

void LogOnlyLeaderBoard::SendScore(std::int64_t score, LeaderBoard) {
    spdlog::info("[LeaderBoardController] SendScore {}: no leaderboard yet, not sent", score);
}

void LogOnlyLeaderBoard::OpenLeaderBoard(LeaderBoard) {
    spdlog::info("[LeaderBoardController] OpenLeaderBoard: no leaderboard yet");
}

bool LogOnlyLeaderBoard::CanShowSignOffer() {
    spdlog::info("[LeaderBoardController] CanShowSignOffer: no leaderboard yet, false");
    return false;
}
