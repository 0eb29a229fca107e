#include "ServicesServer.h"

#include "platform/JsonFile.h"
#include "profile/Records.h"
#include "profile/ThriftJson.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>
#include <vector>

namespace {

constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr const char* kBoard = "top_level";   // the one board the game has

void Refuse(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

std::int64_t UnixMillisNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

ServicesServer::ServicesServer(Definition definition)
    : _definition(std::move(definition)), _server(std::make_unique<httplib::Server>()) {
    if (!_definition.dataDir.empty()) {
        std::string problem;
        const auto file = _definition.dataDir / kBoardsFileName;
        if (const auto document = platform::ReadJsonFile(file, 16 * 1024 * 1024, problem)) {
            std::vector<std::string> problems;
            const auto boards = document->is_object() ? document->find("boards") : document->end();
            if (boards != document->end()) _book = platform::LeaderBoardBook::FromJson(*boards, problems);
            else problems.push_back("has no \"boards\"");
            for (const std::string& line : problems) spdlog::warn("[Services] {}: {}", file.string(), line);
        } else if (problem != "missing") {
            spdlog::warn("[Services] {} {}; the boards start empty", file.string(), problem);
        }
    }
    Route();
}

ServicesServer::~ServicesServer() = default;

int ServicesServer::Bind(int port) {
    if (port == 0) return _server->bind_to_any_port("127.0.0.1");
    return _server->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool ServicesServer::Listen() { return _server->listen_after_bind(); }

bool ServicesServer::IsListening() const { return _server->is_running(); }

void ServicesServer::Stop() { _server->stop(); }

void ServicesServer::Save() {
    if (_definition.dataDir.empty()) return;
    std::string problem;
    if (!platform::WriteJsonFile(_definition.dataDir / kBoardsFileName, {{"boards", _book.ToJson()}}, problem))
        spdlog::warn("[Services] the boards were not saved: {}", problem);
}

void ServicesServer::Route() {
    httplib::Server& server = *_server;
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        spdlog::info("[Services] {} {} {}", req.method, req.path, res.status);
    });

    server.Post("/serverTime", [this](const httplib::Request& req, httplib::Response& res) {
        profile::TimeRequest request;
        try {
            request = profile::FromThriftJson<profile::TimeRequest>(req.body);
        } catch (const std::exception& error) {
            return Refuse(res, 400, std::string("not a TimeRequest: ") + error.what());
        }
        if (!request.__isset.sendTimeStampUnix) return Refuse(res, 400, "the TimeRequest has no stamp");
        profile::TimeResponse response;
        response.__set_sendTimeStampUnix(request.sendTimeStampUnix);
        response.__set_serverUTCTimeStampUnix(UnixMillisNow() + _definition.timeOffsetMs);
        res.set_content(profile::ToThriftJson(response), "application/json");
    });

    const char* boardPath = R"(/leaderboard/([^/]+))";
    server.Post(boardPath, [this](const httplib::Request& req, httplib::Response& res) {
        if (req.matches[1] != kBoard) return Refuse(res, 404, "no board \"" + req.matches[1].str() + "\"");
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        const bool sound = body.is_object() && body.contains("player") && body.contains("name") && body.contains("score") &&
                           body["player"].is_string() && body["name"].is_string() && body["score"].is_number_integer() &&
                           platform::IsLeaderBoardId(body["player"].get<std::string>()) &&
                           platform::IsLeaderBoardName(body["name"].get<std::string>()) &&
                           body["score"].get<std::int64_t>() >= 0 &&
                           body["score"].get<std::int64_t>() <= platform::kMaxLeaderBoardScore;
        if (!sound) return Refuse(res, 400, "not {\"player\", \"name\", \"score\"} with an id, a name and a score");
        const std::string player = body["player"].get<std::string>();
        std::lock_guard lock(_mutex);
        _book.Report(kBoard, player, body["name"].get<std::string>(), body["score"].get<std::int64_t>());
        Save();
        res.set_content(platform::StandingsToJson(_book.Standings(kBoard, player)).dump(), "application/json");
    });

    server.Get(boardPath, [this](const httplib::Request& req, httplib::Response& res) {
        if (req.matches[1] != kBoard) return Refuse(res, 404, "no board \"" + req.matches[1].str() + "\"");
        const std::string player = req.get_param_value("player");
        if (!platform::IsLeaderBoardId(player)) return Refuse(res, 400, "no ?player=ID");
        std::lock_guard lock(_mutex);
        res.set_content(platform::StandingsToJson(_book.Standings(kBoard, player)).dump(), "application/json");
    });
}
