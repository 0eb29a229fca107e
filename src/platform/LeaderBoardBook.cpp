#include "platform/LeaderBoardBook.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {

// The number of code points, or none for text that is not valid UTF-8 or holds a control
// character.
std::optional<std::size_t> CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) length = 1, code = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07;
        else return std::nullopt;
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not text.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return std::nullopt;
        i += length;
    }
    return count;
}

} // namespace

const LeaderBoardEntry* LeaderBoardStandings::Find(std::string_view player) const {
    for (const LeaderBoardEntry& entry : entries)
        if (entry.player == player) return &entry;
    return nullptr;
}

bool IsLeaderBoardName(std::string_view name) {
    const auto characters = CountCharacters(name);
    return characters && *characters >= 1 && *characters <= kMaxLeaderBoardNameCharacters &&
           name.find_first_not_of(' ') != std::string_view::npos;
}

bool IsLeaderBoardId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxLeaderBoardIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string NewLeaderBoardPlayerId() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t bits = source();
        for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(bits >> shift) & 0xF];
    }
    return id;
}

nlohmann::json StandingsToJson(const LeaderBoardStandings& standings) {
    nlohmann::json entries = nlohmann::json::array();
    for (const LeaderBoardEntry& e : standings.entries)
        entries.push_back({{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"score", e.score}});
    return {{"entries", std::move(entries)}};
}

std::optional<LeaderBoardStandings> StandingsFromJson(const nlohmann::json& json, std::string& problem) {
    const auto entries = json.is_object() ? json.find("entries") : json.end();
    if (entries == json.end() || !entries->is_array()) {
        problem = "has no \"entries\" list";
        return std::nullopt;
    }
    if (entries->size() > kLeaderBoardTop + 1) {
        problem = "has " + std::to_string(entries->size()) + " entries, over " + std::to_string(kLeaderBoardTop + 1);
        return std::nullopt;
    }
    LeaderBoardStandings standings;
    for (const nlohmann::json& row : *entries) {
        const std::string where = "entry " + std::to_string(standings.entries.size() + 1);
        if (!row.is_object() || !row.contains("rank") || !row.contains("player") || !row.contains("name") ||
            !row.contains("score") || !row["rank"].is_number_integer() || !row["player"].is_string() ||
            !row["name"].is_string() || !row["score"].is_number_integer()) {
            problem = where + " is not {\"rank\", \"player\", \"name\", \"score\"}";
            return std::nullopt;
        }
        const std::int64_t rank = row["rank"].get<std::int64_t>();
        if (rank < 1 || rank > kMaxLeaderBoardScore) {
            problem = where + " has a rank out of range";
            return std::nullopt;
        }
        LeaderBoardEntry entry{static_cast<int>(rank), row["player"].get<std::string>(), row["name"].get<std::string>(),
                               row["score"].get<std::int64_t>()};
        if (!IsLeaderBoardId(entry.player) || !IsLeaderBoardName(entry.name) || entry.score < 0 ||
            entry.score > kMaxLeaderBoardScore) {
            problem = where + " has a player id, name or score out of range";
            return std::nullopt;
        }
        standings.entries.push_back(std::move(entry));
    }
    return standings;
}

void LeaderBoardBook::Report(const std::string& board, const std::string& player, const std::string& name, std::int64_t score) {
    std::vector<Row>& rows = _boards[board];
    const auto previous = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.player == player; });
    if (previous != rows.end()) {
        previous->name = name;
        if (score <= previous->score) return;
        rows.erase(previous);
    }
    // After every row that is as good: they were there first.
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.score < score; });
    rows.insert(at, Row{player, name, score});
}

LeaderBoardStandings LeaderBoardBook::Standings(const std::string& board, std::string_view player) const {
    LeaderBoardStandings standings;
    const auto found = _boards.find(board);
    if (found == _boards.end()) return standings;
    const std::vector<Row>& rows = found->second;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < kLeaderBoardTop || rows[i].player == player)
            standings.entries.push_back({static_cast<int>(i + 1), rows[i].player, rows[i].name, rows[i].score});
        if (i >= kLeaderBoardTop && rows[i].player == player) break;
    }
    return standings;
}

nlohmann::json LeaderBoardBook::ToJson() const {
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [board, rows] : _boards) {
        nlohmann::json list = nlohmann::json::array();
        for (const Row& row : rows) list.push_back({{"id", row.player}, {"name", row.name}, {"score", row.score}});
        boards[board] = std::move(list);
    }
    return boards;
}

LeaderBoardBook LeaderBoardBook::FromJson(const nlohmann::json& boards, std::vector<std::string>& problems) {
    LeaderBoardBook book;
    if (!boards.is_object()) {
        problems.push_back("\"boards\" is not an object");
        return book;
    }
    for (const auto& [board, rows] : boards.items()) {
        if (!IsLeaderBoardId(board) || !rows.is_array()) {
            problems.push_back("board \"" + board + "\" is not a list under a board id");
            continue;
        }
        for (const nlohmann::json& row : rows) {
            const bool sound = row.is_object() && row.contains("id") && row.contains("name") && row.contains("score") &&
                               row["id"].is_string() && row["name"].is_string() && row["score"].is_number_integer() &&
                               IsLeaderBoardId(row["id"].get<std::string>()) &&
                               IsLeaderBoardName(row["name"].get<std::string>()) && row["score"].get<std::int64_t>() >= 0 &&
                               row["score"].get<std::int64_t>() <= kMaxLeaderBoardScore;
            if (!sound) {
                problems.push_back("a row of \"" + board + "\" is not {\"id\", \"name\", \"score\"} with sound values");
                continue;
            }
            book.Report(board, row["id"].get<std::string>(), row["name"].get<std::string>(), row["score"].get<std::int64_t>());
        }
    }
    return book;
}

} // namespace platform
