#include "platform/DesktopLeaderBoard.h"

#include "platform/HttpClient.h"
#include "platform/JsonFile.h"

#include <spdlog/spdlog.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

} // namespace

std::string SuggestedPlayerName() {
    std::string login;
    if (const char* user = std::getenv("USER"); user && *user) login = user;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) login = entry->pw_name;
    return IsLeaderBoardName(login) ? login : "Player";
}

DesktopLeaderBoard::DesktopLeaderBoard(Definition definition) : _definition(std::move(definition)) { ReadFile(); }

bool DesktopLeaderBoard::UsesServer() const {
    return _definition.http && _definition.endpoint && !_definition.endpoint().empty();
}

void DesktopLeaderBoard::ReadFile() {
    const std::filesystem::path& file = _definition.file;
    if (file.empty()) return;
    std::string problem;
    const auto document = ReadJsonFile(file, kMaxFileBytes, problem);
    std::vector<std::string> problems;
    if (!document) {
        if (problem == "missing") return;
        problems.push_back(problem);
    } else if (!document->is_object()) {
        problems.push_back("is not an object");
    } else {
        const auto player = document->find("player");
        if (player != document->end()) {
            const bool sound = player->is_object() && player->contains("id") && player->contains("name") &&
                               (*player)["id"].is_string() && (*player)["name"].is_string() &&
                               IsLeaderBoardId((*player)["id"].get<std::string>()) &&
                               IsLeaderBoardName((*player)["name"].get<std::string>());
            if (sound) _player = LeaderBoardPlayer{(*player)["id"].get<std::string>(), (*player)["name"].get<std::string>()};
            else problems.push_back("\"player\" is not {\"id\", \"name\"} with a sound id and name: not signed in");
        }
        if (const auto boards = document->find("boards"); boards != document->end())
            _book = LeaderBoardBook::FromJson(*boards, problems);
    }
    if (problems.empty()) return;
    for (const std::string& line : problems) spdlog::warn("[LeaderBoard] {}: {}", file.string(), line);
    // Kept for a look; the sound part takes its place.
    std::error_code ec;
    std::filesystem::rename(file, std::filesystem::path(file).concat(".damaged"), ec);
    spdlog::warn("[LeaderBoard] {} set aside as {}.damaged{}", file.string(), file.filename().string(),
                 ec ? " failed: " + ec.message() : "");
    if (!ec) WriteFile();
}

bool DesktopLeaderBoard::WriteFile() {
    if (_definition.file.empty()) return true;
    nlohmann::json document = nlohmann::json::object();
    if (_player) document["player"] = {{"id", _player->id}, {"name", _player->name}};
    document["boards"] = _book.ToJson();
    std::string problem;
    if (WriteJsonFile(_definition.file, document, problem)) return true;
    spdlog::warn("[LeaderBoard] {}", problem);
    return false;
}

void DesktopLeaderBoard::SetPlayer(LeaderBoardPlayer player) {
    _player = std::move(player);
    spdlog::info("[LeaderBoard] signed in as \"{}\" ({})", _player->name, _player->id);
    // The sign-in holds for this run even if the file cannot be written (logged).
    WriteFile();
}

void DesktopLeaderBoard::SignIn(LeaderBoardPlayer player, const std::string& board, std::function<void(bool)> done) {
    if (!UsesServer()) {
        SetPlayer(std::move(player));
        done(true);
        return;
    }
    if (board.empty()) {
        spdlog::warn("[LeaderBoard] no board to ask the server about: not signed in");
        done(false);
        return;
    }
    const std::string id = player.id;
    Ask("GET", board, id, {},
        [this, player = std::move(player), done = std::move(done)](const std::optional<LeaderBoardStandings>& standings) mutable {
            if (!standings) {
                spdlog::warn("[LeaderBoard] the server cannot be reached: not signed in");
                done(false);
                return;
            }
            SetPlayer(std::move(player));
            done(true);
        });
}

void DesktopLeaderBoard::Report(const std::string& board, std::int64_t score, Answer answer) {
    if (!_player) {
        spdlog::warn("[LeaderBoard] a score of {} with no one signed in: not reported", score);
        answer(std::nullopt);
        return;
    }
    if (UsesServer()) {
        const nlohmann::json body = {{"player", _player->id}, {"name", _player->name}, {"score", score}};
        Ask("POST", board, _player->id, body.dump(), std::move(answer));
        return;
    }
    _book.Report(board, _player->id, _player->name, score);
    WriteFile();
    answer(_book.Standings(board, _player->id));
}

void DesktopLeaderBoard::Load(const std::string& board, Answer answer) {
    if (!_player) {
        answer(std::nullopt);
        return;
    }
    if (UsesServer()) {
        Ask("GET", board, _player->id, {}, std::move(answer));
        return;
    }
    answer(_book.Standings(board, _player->id));
}

void DesktopLeaderBoard::Ask(const std::string& method, const std::string& board, const std::string& player,
                             std::string body, Answer answer) {
    HttpRequest request;
    request.method = method;
    request.url = JoinUrl(_definition.endpoint(), "leaderboard/" + board);
    if (method == "GET") request.url += "?player=" + player;   // an id is [A-Za-z0-9_-] only
    request.body = std::move(body);
    const std::string what = method + " " + request.url;
    _definition.http->Send(std::move(request), [alive = std::weak_ptr<bool>(_alive), what,
                                                answer = std::move(answer)](const HttpResponse& response) {
        if (!alive.lock()) return;
        std::string problem;
        std::optional<LeaderBoardStandings> standings;
        if (!response.Answered()) {
            problem = response.error;
        } else if (response.status != 200) {
            problem = "the server answered " + std::to_string(response.status);
        } else {
            const nlohmann::json json = nlohmann::json::parse(response.body, nullptr, false);
            if (json.is_discarded()) problem = "the answer is not JSON";
            else standings = StandingsFromJson(json, problem);
        }
        if (!standings) spdlog::warn("[LeaderBoard] {}: {}; no answer", what, problem);
        answer(std::move(standings));
    });
}

} // namespace platform
