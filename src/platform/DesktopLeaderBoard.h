#pragma once

#include "platform/LeaderBoardBook.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class HttpClient;

struct LeaderBoardPlayer {
    std::string id;
    std::string name;
};

// The leaderboard service of the desktop build. The player signs in locally (an id of this
// install and a name); who signed in is kept in LeaderBoard.json in the data directory:
//
//   {"player": {"id", "name"}, "boards": {"top_level": [{"id", "name", "score"}]}}
//
// The boards there are the local board, each player's best. A non-empty endpoint replaces the
// local board with a server (hoopstreet-services speaks it):
//
//   POST <endpoint>leaderboard/<board>  {"player", "name", "score"}  keeps the best, answers as
//   GET  <endpoint>leaderboard/<board>?player=ID                     {"entries": [{"rank", "player", "name", "score"}]}
//
// A damaged file is logged and set aside (LeaderBoard.json.damaged), never trusted: what is
// sound in it is kept, the rest is dropped. A server's answer that is not a 200 with that form
// is logged and counts as no answer. Main thread only.
class DesktopLeaderBoard {
public:
    struct Definition {
        std::filesystem::path file;               // empty: nothing is kept after the run
        HttpClient* http = nullptr;               // null: the local board only
        std::function<std::string()> endpoint;    // read at each request; empty: the local board
    };
    // The board as it stands after the request; none when there is no answer.
    using Answer = std::function<void(const std::optional<LeaderBoardStandings>&)>;

    static constexpr const char* kFileName = "LeaderBoard.json";

    explicit DesktopLeaderBoard(Definition definition);

    // Who signed in on this install before; none until the first sign-in.
    const std::optional<LeaderBoardPlayer>& Player() const { return _player; }
    // Signs a new `player` in and keeps it in the file. With a server, only once the server
    // has answered for `board`; `done` gets whether it worked (the local board at once).
    void SignIn(LeaderBoardPlayer player, const std::string& board, std::function<void(bool)> done);

    // Reports the signed-in player's score. The local board answers before this returns; a
    // server answers in a later frame.
    void Report(const std::string& board, std::int64_t score, Answer answer);
    void Load(const std::string& board, Answer answer);

    bool UsesServer() const;
    const LeaderBoardBook& LocalBook() const { return _book; }

private:
    void ReadFile();
    bool WriteFile();
    void SetPlayer(LeaderBoardPlayer player);
    void Ask(const std::string& method, const std::string& board, const std::string& player, std::string body, Answer answer);

    Definition _definition;
    std::optional<LeaderBoardPlayer> _player;
    LeaderBoardBook _book;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The name the first sign-in suggests: the login of the user running the game, when it is a
// name for the board; "Player" otherwise.
std::string SuggestedPlayerName();

} // namespace platform
