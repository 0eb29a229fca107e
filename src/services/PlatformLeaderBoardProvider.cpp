#include "services/PlatformLeaderBoardProvider.h"

#include <spdlog/spdlog.h>

const char* ToString(LeaderBoard board) {
    switch (board) {
    case LeaderBoard::Main: return "Main";
    }
    return "?";
}

PlatformLeaderBoardProvider::PlatformLeaderBoardProvider(Definition definition)
    : _definition(std::move(definition)), _service(_definition.service) {}

const std::string* PlatformLeaderBoardProvider::BoardId(LeaderBoard board) const {
    const auto found = _definition.boardIds.find(board);
    return found == _definition.boardIds.end() ? nullptr : &found->second;
}

void PlatformLeaderBoardProvider::SignIn(std::function<void(bool)> result) {
    if (_signedIn || _service.Player()) {
        if (!_signedIn) spdlog::info("[PlatformLeaderBoardProvider] signed in as \"{}\" again", _service.Player()->name);
        _signedIn = true;
        result(true);
        return;
    }
    if (!_definition.screens) {
        spdlog::info("[PlatformLeaderBoardProvider] no screen to sign in on");
        result(false);
        return;
    }
    _waiting.push_back(std::move(result));
    if (_waiting.size() > 1) return;   // the panel is already asking
    _definition.screens->AskSignIn(_definition.suggestedName, [this, alive = std::weak_ptr<bool>(_alive)](
                                                                  std::optional<std::string> name) {
        if (!alive.lock()) return;
        if (!name || !platform::IsLeaderBoardName(*name)) {
            if (name) spdlog::warn("[PlatformLeaderBoardProvider] \"{}\" is no name for the board", *name);
            FinishSignIn(false);
            return;
        }
        const std::string* board = BoardId(LeaderBoard::Main);
        _service.SignIn({platform::NewLeaderBoardPlayerId(), *name}, board ? *board : "", [this, alive](bool signedIn) {
            if (alive.lock()) FinishSignIn(signedIn);
        });
    });
}

void PlatformLeaderBoardProvider::FinishSignIn(bool signedIn) {
    _signedIn = signedIn;
    std::vector<std::function<void(bool)>> waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& result : waiting) result(signedIn);
}

void PlatformLeaderBoardProvider::Note(const std::optional<platform::LeaderBoardStandings>& standings) {
    if (!standings || !_service.Player()) return;
    const platform::LeaderBoardEntry* own = standings->Find(_service.Player()->id);
    _lastScore = own ? own->score : -1;
}

void PlatformLeaderBoardProvider::SendScore(std::int64_t score, LeaderBoard board) {
    const std::string* id = BoardId(board);
    if (!id) return;
    ++_reports;
    _service.Report(*id, score, [this, alive = std::weak_ptr<bool>(_alive)](const auto& standings) {
        if (alive.lock()) Note(standings);
    });
}

void PlatformLeaderBoardProvider::ResetScore(LeaderBoard board) { SendScore(0, board); }

void PlatformLeaderBoardProvider::OpenLeaderBoard(LeaderBoard board) {
    const std::string* id = BoardId(board);
    if (!id) {
        spdlog::error("[PlatformLeaderBoardProvider] can't find leader board key for {}", ToString(board));
        return;
    }
    // The board opens at once and fills when its rows come.
    const bool shown = _definition.screens && _definition.screens->OpenBoard(_service.Player() ? _service.Player()->id : "");
    if (shown) ++_opened;
    _service.Load(*id, [this, shown, alive = std::weak_ptr<bool>(_alive)](const auto& standings) {
        if (!alive.lock()) return;
        Note(standings);
        if (shown) _definition.screens->FillBoard(standings);
    });
}

std::int64_t PlatformLeaderBoardProvider::GetScore(LeaderBoard board, std::function<void(bool, std::int64_t)> result) {
    const std::string* id = BoardId(board);
    if (!id) return 0;
    _service.Load(*id, [this, alive = std::weak_ptr<bool>(_alive), result = std::move(result)](const auto& standings) {
        if (!alive.lock()) return;
        Note(standings);
        const platform::LeaderBoardEntry* own = standings && _service.Player() ? standings->Find(_service.Player()->id) : nullptr;
        result(standings.has_value(), own ? own->score : 0);
    });
    return 0;
}
