// hoopstreet-services as a person starts it, and the game playing against it.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>

#include "platform/LeaderBoardBook.h"
#include "profile/Records.h"
#include "profile/ThriftJson.h"
#include "support/BackgroundProgram.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "Summary.h"

namespace {

using testing_support::ChildProcess;
using testing_support::TempDir;

constexpr std::int64_t kHour = 3'600'000;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The program on a port of the system's choosing; `port` is 0 until its first line came.
struct Services {
    explicit Services(const std::vector<std::string>& options) : process(Arguments(options)) {
        first = process.ReadLine().value_or("");
        std::smatch match;
        if (std::regex_match(first, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+)/)"))) port = std::stoi(match[1]);
    }
    static std::vector<std::string> Arguments(const std::vector<std::string>& options) {
        std::vector<std::string> argv{HS_SERVICES_BINARY, "--port", "0"};
        argv.insert(argv.end(), options.begin(), options.end());
        return argv;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    ChildProcess process;
    std::string first;
    int port = 0;
};

// The local address the port is bound to, from the kernel's table ("0100007F" is 127.0.0.1).
std::string BoundAddress(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char hexPort[8];
    std::snprintf(hexPort, sizeof hexPort, "%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local;
        fields >> slot >> local;
        if (local.size() > 9 && local.substr(9) == hexPort) return local.substr(0, 8);
    }
    return "";
}

std::string TimeRequest(std::int64_t stamp) {
    profile::TimeRequest request;
    request.__set_sendTimeStampUnix(stamp);
    return profile::ToThriftJson(request);
}

TEST(ServicesProgram, SaysWhereItListensOnlyOn127001AndStopsAfterItsTime) {
    Services services({"--exit-after", "2", "--time-offset-ms", std::to_string(kHour)});
    ASSERT_NE(services.port, 0) << "first line: " << services.first;
    EXPECT_EQ(BoundAddress(services.port), "0100007F");
    httplib::Client client(services.Base().substr(0, services.Base().size() - 1));
    const std::int64_t before = NowMs();
    const auto answer = client.Post("/serverTime", TimeRequest(42), "application/json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const auto response = profile::FromThriftJson<profile::TimeResponse>(answer->body);
    EXPECT_EQ(response.sendTimeStampUnix, 42);
    EXPECT_GE(response.serverUTCTimeStampUnix, before + kHour);
    EXPECT_LE(response.serverUTCTimeStampUnix, NowMs() + kHour);
    EXPECT_EQ(services.process.Wait(std::chrono::seconds(20)), 0) << "gone by itself after --exit-after";
}

struct RequestCase {
    const char* name;
    const char* method;
    const char* path;
    std::string body;
    int status;
};

void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class ServicesRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(ServicesRequests, AreAnsweredWithTheirStatus) {
    const RequestCase& c = GetParam();
    static Services services({"--exit-after", "120"});
    ASSERT_NE(services.port, 0);
    httplib::Client client("127.0.0.1", services.port);
    const auto answer = std::string(c.method) == "GET" ? client.Get(c.path)
                        : std::string(c.method) == "POST" ? client.Post(c.path, c.body, "application/json")
                                                          : client.Delete(c.path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->body;
    if (c.status == 200 && std::string(c.path).starts_with("/leaderboard")) {
        std::string problem;
        EXPECT_TRUE(platform::StandingsFromJson(nlohmann::json::parse(answer->body), problem)) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServicesRequests,
    testing::Values(RequestCase{"TimeRequest", "POST", "/serverTime", TimeRequest(5), 200},
                    RequestCase{"TimeRequestNotJson", "POST", "/serverTime", "five", 400},
                    RequestCase{"TimeRequestWithoutItsStamp", "POST", "/serverTime", "{}", 400},
                    RequestCase{"TimeRequestOfAnotherType", "POST", "/serverTime", R"({"1":{"str":"5"}})", 400},
                    RequestCase{"Score", "POST", "/leaderboard/top_level", R"({"player": "p1", "name": "Ann", "score": 3})", 200},
                    RequestCase{"ScoreNotJson", "POST", "/leaderboard/top_level", "{", 400},
                    RequestCase{"ScoreAsText", "POST", "/leaderboard/top_level", R"({"player": "p1", "name": "Ann", "score": "3"})", 400},
                    RequestCase{"ScoreOfAPlayerIdWithASlash", "POST", "/leaderboard/top_level", R"({"player": "a/b", "name": "A", "score": 1})", 400},
                    RequestCase{"ScoreWithANameTooLong", "POST", "/leaderboard/top_level",
                                R"({"player": "p2", "name": "twenty five characters!!!", "score": 1})", 400},
                    RequestCase{"ScoreOnAnotherBoard", "POST", "/leaderboard/other", R"({"player": "p1", "name": "Ann", "score": 3})", 404},
                    RequestCase{"Board", "GET", "/leaderboard/top_level?player=p1", "", 200},
                    RequestCase{"BoardWithoutAPlayer", "GET", "/leaderboard/top_level", "", 400},
                    RequestCase{"AnotherBoard", "GET", "/leaderboard/other?player=p1", "", 404},
                    RequestCase{"BodyOver64KiB", "POST", "/serverTime", std::string(70 * 1024, ' '), 413},
                    RequestCase{"TheRoot", "GET", "/", "", 404},
                    RequestCase{"TimeByGet", "GET", "/serverTime", "", 404},
                    RequestCase{"ADelete", "DELETE", "/leaderboard/top_level", "", 404}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServicesProgram, KeepsTheBestScoresInItsDataDirectoryAcrossRuns) {
    TempDir data;
    const std::string score = R"({"player": "p1", "name": "Ann", "score": )";
    {
        Services services({"--exit-after", "60", "--data-dir", data.Path()});
        httplib::Client client("127.0.0.1", services.port);
        ASSERT_TRUE(client.Post("/leaderboard/top_level", score + "7}", "application/json"));
        const auto lower = client.Post("/leaderboard/top_level", score + "4}", "application/json");
        ASSERT_TRUE(lower);
        EXPECT_EQ(nlohmann::json::parse(lower->body)["entries"][0]["score"], 7) << "a lower score keeps the board";
    }
    Services again({"--exit-after", "60", "--data-dir", data.Path()});
    httplib::Client client("127.0.0.1", again.port);
    const auto board = client.Get("/leaderboard/top_level?player=p1");
    ASSERT_TRUE(board);
    EXPECT_EQ(nlohmann::json::parse(board->body)["entries"][0]["score"], 7);
}

// The game headless against the program: one time request answered, the clock an hour ahead
// and running, a five-star rating sent to the store, the board signed in and as high as the
// saved level.
TEST(ServicesProgram, TheGamePlaysAgainstItsTimeAndBoard) {
    Services services({"--exit-after", "120", "--time-offset-ms", std::to_string(kHour)});
    ASSERT_NE(services.port, 0);
    TempDir data;
    const auto settings = data / "remote.json";
    std::ofstream(settings) << nlohmann::json{{"TimeServerEndpoint", services.Base()},
                                              {"LeaderBoardEndpoint", services.Base()},
                                              {"RateUsStoreUrl", "https://example.org/hs"}}
                                   .dump();
    const std::int64_t before = NowMs();
    const auto run = testing_support::RunProcess({HS_GAME_BINARY, "--headless", "--autoplay", "--frames", "6000", "--seed", "7",
                                                  "--remote-settings", settings.string(), "--data-dir", (data / "D").string()});
    const std::int64_t after = NowMs();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json summary = app_testing::SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["serverTimeRequests"], 1);
    // The answer came half a second of game time in, then 6,000 frames of 1/60 s ran on it.
    const std::int64_t clock = summary["serverTimeMs"];
    EXPECT_GE(clock, before + kHour + 90'000) << summary.dump();
    EXPECT_LE(clock, after + kHour + 100'000) << summary.dump();
    EXPECT_GE(summary["ratePrompts"], 1);
    EXPECT_EQ(summary["rateUrl"], "https://example.org/hs");
    EXPECT_EQ(summary["leaderBoardSignedIn"], true);
    EXPECT_GE(summary["levelEnd"], 2) << summary.dump();
    EXPECT_EQ(summary["leaderBoardScore"], summary["levelEnd"]) << summary.dump();
    EXPECT_EQ(summary["leaderBoardOpened"], 1);
}

} // namespace
