#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The desktop's leaderboard service, its data: each player's best score on each board, and
// the answer a board gives (its top ten, then the asking player's own row). The local board
// (LeaderBoard.json) and the leaderboard server (hoopstreet-services) keep the same book.
namespace platform {

struct LeaderBoardEntry {
    int rank = 0;   // 1 for the best
    std::string player;
    std::string name;
    std::int64_t score = 0;
    bool operator==(const LeaderBoardEntry&) const = default;
};

struct LeaderBoardStandings {
    std::vector<LeaderBoardEntry> entries;   // by rank; the asking player last when below the top

    // The row of `player`; null when the board has none.
    const LeaderBoardEntry* Find(std::string_view player) const;
};

// What the board shows of a name, and what the wire and the files accept.
inline constexpr std::size_t kMaxLeaderBoardNameCharacters = 24;
inline constexpr std::size_t kMaxLeaderBoardIdBytes = 64;
inline constexpr std::int64_t kMaxLeaderBoardScore = 1'000'000'000;
inline constexpr std::size_t kLeaderBoardTop = 10;

// 1 to 24 characters of valid UTF-8, none of them a control character, not only spaces.
bool IsLeaderBoardName(std::string_view name);
// 1 to 64 of [A-Za-z0-9_-]: player ids and board ids.
bool IsLeaderBoardId(std::string_view id);
// 32 hex digits from the system's random source (never the game's seeded random).
std::string NewLeaderBoardPlayerId();

// {"entries": [{"rank", "player", "name", "score"}]}
nlohmann::json StandingsToJson(const LeaderBoardStandings& standings);
// None, with `problem` set, for anything but that form with valid ids, names and scores.
std::optional<LeaderBoardStandings> StandingsFromJson(const nlohmann::json& json, std::string& problem);

class LeaderBoardBook {
public:
    // Keeps the better of `score` and the player's best so far; the name is the latest given.
    // A player who improves ranks after those who reached the same score before.
    void Report(const std::string& board, const std::string& player, const std::string& name, std::int64_t score);
    // The board's top ten, then `player`'s row when it is below them (and on the board).
    LeaderBoardStandings Standings(const std::string& board, std::string_view player) const;

    // {"top_level": [{"id", "name", "score"}]}, each board best first.
    nlohmann::json ToJson() const;
    // The rows that are sound; each refused row or board adds a line to `problems`.
    static LeaderBoardBook FromJson(const nlohmann::json& boards, std::vector<std::string>& problems);

private:
    struct Row {
        std::string player;
        std::string name;
        std::int64_t score = 0;
    };
    // Best first; among equal scores, who reached it first.
    std::map<std::string, std::vector<Row>, std::less<>> _boards;
};

} // namespace platform
