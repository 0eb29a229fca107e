#include "platform/DesktopLeaderBoard.h"
#include "platform/HttpClient.h"
#include "platform/LeaderBoardBook.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::DesktopLeaderBoard;
using platform::LeaderBoardBook;
using platform::LeaderBoardEntry;
using platform::LeaderBoardStandings;

std::vector<std::string> Names(const LeaderBoardStandings& standings) {
    std::vector<std::string> names;
    for (const LeaderBoardEntry& e : standings.entries) names.push_back(std::to_string(e.rank) + " " + e.name + " " + std::to_string(e.score));
    return names;
}

TEST(LeaderBoardBook, KeepsEachPlayersBestAndRanksTiesByWhoGotThereFirst) {
    LeaderBoardBook book;
    book.Report("top_level", "a", "Ann", 5);
    book.Report("top_level", "b", "Bo", 7);
    book.Report("top_level", "c", "Cy", 5);
    book.Report("top_level", "a", "Ann", 3);   // lower: the board keeps 5
    book.Report("top_level", "c", "Cy", 7);    // Cy reaches 7 after Bo
    EXPECT_EQ(Names(book.Standings("top_level", "a")), (std::vector<std::string>{"1 Bo 7", "2 Cy 7", "3 Ann 5"}));
    EXPECT_TRUE(book.Standings("other", "a").entries.empty());
}

TEST(LeaderBoardBook, AnswersTheTopTenThenTheAskingPlayersOwnRow) {
    LeaderBoardBook book;
    for (int i = 0; i < 14; ++i) book.Report("top_level", "p" + std::to_string(i), "P" + std::to_string(i), 100 - i);
    const LeaderBoardStandings farDown = book.Standings("top_level", "p12");
    ASSERT_EQ(farDown.entries.size(), 11u);
    EXPECT_EQ(farDown.entries[9].rank, 10);
    EXPECT_EQ(farDown.entries[10], (LeaderBoardEntry{13, "p12", "P12", 88}));
    EXPECT_EQ(book.Standings("top_level", "p3").entries.size(), 10u) << "a player in the top ten is not repeated";
    EXPECT_EQ(book.Standings("top_level", "nobody").entries.size(), 10u);
}

TEST(LeaderBoardBook, NamesAreOneToTwentyFourCharactersOfPrintableText) {
    for (const char* good : {"A", "Ann", "Zoë", "ぼくのまち", "twenty four characters!!", "Mr. T"}) EXPECT_TRUE(platform::IsLeaderBoardName(good)) << good;
    for (const char* bad : {"", "   ", "twenty five characters!!!", "tab\there", "nul\x01", "\xC3", "\xC0\xAF", "\xED\xA0\x80"})
        EXPECT_FALSE(platform::IsLeaderBoardName(bad)) << bad;
}

struct BoardAnswerCase {
    const char* name;
    const char* json;
};

class DamagedAnswers : public testing::TestWithParam<BoardAnswerCase> {};

TEST_P(DamagedAnswers, AreRefusedWithAReason) {
    std::string problem;
    EXPECT_FALSE(platform::StandingsFromJson(nlohmann::json::parse(GetParam().json), problem));
    EXPECT_FALSE(problem.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedAnswers,
                         testing::Values(BoardAnswerCase{"NoEntries", R"({})"}, BoardAnswerCase{"EntriesNotAList", R"({"entries": 3})"},
                                         BoardAnswerCase{"RowMissingAScore", R"({"entries": [{"rank": 1, "player": "a", "name": "A"}]})"},
                                         BoardAnswerCase{"ScoreAsText", R"({"entries": [{"rank": 1, "player": "a", "name": "A", "score": "5"}]})"},
                                         BoardAnswerCase{"NegativeScore", R"({"entries": [{"rank": 1, "player": "a", "name": "A", "score": -1}]})"},
                                         BoardAnswerCase{"RankZero", R"({"entries": [{"rank": 0, "player": "a", "name": "A", "score": 1}]})"},
                                         BoardAnswerCase{"IdWithASlash", R"({"entries": [{"rank": 1, "player": "a/b", "name": "A", "score": 1}]})"},
                                         BoardAnswerCase{"EmptyName", R"({"entries": [{"rank": 1, "player": "a", "name": "", "score": 1}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderBoardBook, AGoodAnswerReadsBackAsWritten) {
    LeaderBoardStandings standings{{{1, "a", "Ann", 9}, {2, "b", "Bo", 4}}};
    std::string problem;
    const auto read = platform::StandingsFromJson(platform::StandingsToJson(standings), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->entries, standings.entries);
}

// The local board, kept in LeaderBoard.json.
struct LocalBoard {
    testing_support::TempDir data;
    std::filesystem::path File() const { return data / DesktopLeaderBoard::kFileName; }
    DesktopLeaderBoard Open() const { return DesktopLeaderBoard({File(), nullptr, {}}); }
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
};

std::optional<LeaderBoardStandings> ReportNow(DesktopLeaderBoard& board, std::int64_t score) {
    std::optional<LeaderBoardStandings> answer;
    board.Report("top_level", score, [&](const auto& standings) { answer = standings; });
    return answer;
}

TEST(DesktopLeaderBoard, ASignInAndTheBestScoreOutliveTheRun) {
    LocalBoard local;
    {
        DesktopLeaderBoard board = local.Open();
        EXPECT_FALSE(board.Player());
        EXPECT_FALSE(ReportNow(board, 3)) << "no score without a player";
        bool signedIn = false;
        board.SignIn({"id1", "Ann"}, "top_level", [&](bool ok) { signedIn = ok; });
        EXPECT_TRUE(signedIn) << "a local sign-in needs no server";
        ASSERT_TRUE(ReportNow(board, 8));
        const auto lower = ReportNow(board, 5);
        ASSERT_TRUE(lower);
        EXPECT_EQ(lower->Find("id1")->score, 8) << "a lower score keeps the board";
    }
    DesktopLeaderBoard again = local.Open();
    ASSERT_TRUE(again.Player());
    EXPECT_EQ(again.Player()->name, "Ann");
    EXPECT_EQ(again.LocalBook().Standings("top_level", "id1").entries, (std::vector<LeaderBoardEntry>{{1, "id1", "Ann", 8}}));
}

struct FileCase {
    const char* name;
    const char* text;
    bool signedIn;          // the player survives
    std::size_t rows;       // sound rows kept
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class DamagedFiles : public testing::TestWithParam<FileCase> {};

TEST_P(DamagedFiles, AreLoggedSetAsideAndOnlyTheirSoundPartTrusted) {
    const FileCase& c = GetParam();
    LocalBoard local;
    local.Write(c.text);
    testing_support::LogCapture log;
    DesktopLeaderBoard board = local.Open();
    EXPECT_TRUE(log.Contains("[LeaderBoard]")) << "the damage is logged";
    EXPECT_EQ(board.Player().has_value(), c.signedIn);
    EXPECT_EQ(board.LocalBook().Standings("top_level", "").entries.size(), c.rows);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(local.File()).concat(".damaged")));
    DesktopLeaderBoard reopened = local.Open();
    EXPECT_EQ(reopened.Player().has_value(), c.signedIn) << "the sound part took the file's place";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    testing::Values(FileCase{"NotJson", "{\"player\": {", false, 0},
                    FileCase{"NotAnObject", "[1, 2]", false, 0},
                    FileCase{"PlayerWithoutAName", R"({"player": {"id": "a"}, "boards": {"top_level": [{"id": "a", "name": "A", "score": 2}]}})", false, 1},
                    FileCase{"OneBadRow", R"({"player": {"id": "a", "name": "A"}, "boards": {"top_level": [{"id": "a", "name": "A", "score": 2}, {"id": "b", "score": 9}]}})", true, 1},
                    FileCase{"ScoreOutOfRange", R"({"player": {"id": "a", "name": "A"}, "boards": {"top_level": [{"id": "a", "name": "A", "score": 99999999999}]}})", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The server board through the HTTP client, answers handed over on the next frame.
struct ServerBoard {
    explicit ServerBoard(std::string endpoint) : endpoint(std::move(endpoint)) {}
    std::optional<LeaderBoardStandings> Wait(const std::function<void(DesktopLeaderBoard::Answer)>& ask) {
        std::optional<LeaderBoardStandings> result;
        bool answered = false;
        ask([&](const auto& standings) {
            result = standings;
            answered = true;
        });
        for (int frame = 1; !answered && frame < 10; ++frame) http.Poll(frame);
        return result;
    }
    std::string endpoint;
    testing_support::TempDir data;
    platform::HttpClient http{{3.0, 5.0, 5.0, true, 1}};
    DesktopLeaderBoard board{{data / DesktopLeaderBoard::kFileName, &http, [this] { return endpoint; }}};
};

TEST(DesktopLeaderBoard, AServerReplacesTheLocalBoardAndItsBadAnswersCountAsNone) {
    std::string reply = R"({"entries": [{"rank": 1, "player": "PLAYER", "name": "Ann", "score": 4}]})";
    int status = 200;
    std::string asked;
    testing_support::LocalHttpServer server([&](httplib::Server& s) {
        auto answer = [&](const httplib::Request& req, httplib::Response& res) {
            asked = req.method + " " + req.path + (req.has_param("player") ? "?player=" + req.get_param_value("player") : "") +
                    " " + req.body;
            res.status = status;
            res.set_content(reply, "application/json");
        };
        s.Get("/leaderboard/top_level", answer);
        s.Post("/leaderboard/top_level", answer);
    });
    ServerBoard remote(server.Base());
    bool signedIn = false;
    remote.Wait([&](auto answer) {
        remote.board.SignIn({"PLAYER", "Ann"}, "top_level", [&signedIn, answer](bool ok) {
            signedIn = ok;
            answer(std::nullopt);
        });
    });
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(asked, "GET /leaderboard/top_level?player=PLAYER ");
    const auto reported = remote.Wait([&](auto answer) { remote.board.Report("top_level", 4, answer); });
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Find("PLAYER")->score, 4);
    EXPECT_EQ(nlohmann::json::parse(asked.substr(asked.find('{'))),
              (nlohmann::json{{"player", "PLAYER"}, {"name", "Ann"}, {"score", 4}}));
    EXPECT_TRUE(remote.board.LocalBook().Standings("top_level", "").entries.empty()) << "the local board is left alone";

    for (const auto& [code, body] : std::vector<std::pair<int, std::string>>{{500, reply}, {200, "not json"}, {200, "{}"}}) {
        status = code;
        reply = body;
        EXPECT_FALSE(remote.Wait([&](auto answer) { remote.board.Load("top_level", answer); })) << code << " " << body;
    }
}

TEST(DesktopLeaderBoard, AFirstSignInToAServerThatCannotBeReachedFailsAndKeepsNothing) {
    ServerBoard remote(testing_support::UnusedBase());
    std::optional<bool> signedIn;
    remote.Wait([&](auto answer) {
        remote.board.SignIn({"PLAYER", "Ann"}, "top_level", [&signedIn, answer](bool ok) {
            signedIn = ok;
            answer(std::nullopt);
        });
    });
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(remote.board.Player());
    EXPECT_FALSE(std::filesystem::exists(remote.data / DesktopLeaderBoard::kFileName));
}

} // namespace
