// hoopstreet-analytics as a person uses it: show, count and check a data directory's event log,
// and receive uploads on this machine.
#include "platform/AnalyticsEventLog.h"
#include "platform/DesktopAnalytics.h"
#include "platform/Uuid.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunProcess;
using testing_support::TempDir;

// Records as the game writes them, into `dir`: each name in turn.
void Record(const std::filesystem::path& dir, const std::vector<std::string>& names, std::uint64_t rotateBytes = platform::AnalyticsEventLog::kRotateBytes) {
    testing_support::LogCapture quiet;
    platform::DesktopAnalyticsOptions options;
    options.dataDirectory = dir;
    options.rotateBytes = rotateBytes;
    platform::DesktopAnalytics analytics = platform::OpenDesktopAnalytics(options);
    for (std::size_t i = 0; i < names.size(); ++i) {
        platform::AnalyticsEvent event;
        event.name = names[i];
        event.params["levelIndex"] = static_cast<int>(i);
        event.ga.push_back({{"design", names[i] + " levelIndex"}, {"value", static_cast<int>(i)}});
        analytics.recorder->Record(std::move(event));
    }
}

std::string Line(std::int64_t seq, const std::string& id = platform::NewUuidV4()) {
    platform::AnalyticsRecord record{id, seq, platform::NewUuidV4(), platform::NewUuidV4(), "2027-03-05T10:11:12.345Z", {}};
    record.event.name = "Win game";
    return platform::ToJsonLine(record);
}

TEST(AnalyticsTool, CountGivesALinePerEventNameAcrossTheLogAndTheRotatedOne) {
    TempDir dir;
    Record(dir.Path(), {"Win game", "Start game", "Win game", "Win game", "Lose game", "Win game"}, 1200);
    ASSERT_TRUE(std::filesystem::exists(dir / platform::AnalyticsEventLog::kRotatedFileName));
    const auto run = RunProcess({HS_ANALYTICS_TOOL, "count", dir.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 Lose game\n1 Start game\n4 Win game\n");
}

TEST(AnalyticsTool, ShowPrintsEachRecordWithItsGameAnalyticsEvents) {
    TempDir dir;
    Record(dir.Path(), {"Win game"});
    const auto run = RunProcess({HS_ANALYTICS_TOOL, "show", (dir / platform::AnalyticsEventLog::kFileName).string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("1  "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  Win game  levelIndex=0\n    ga: design \"Win game levelIndex\" = 0\n"), std::string::npos) << run.out;
}

struct CheckCase {
    const char* name;
    std::vector<std::string> lines;
    bool cutLast;             // the last line has no line break
    int exitCode;
    std::string says;         // in the output
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class AnalyticsToolCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(AnalyticsToolCheck, ExitsZeroOnlyForWholeRecordsWithUniqueIdsAndNoGapInSeq) {
    const CheckCase& c = GetParam();
    TempDir dir;
    {
        std::ofstream out(dir / platform::AnalyticsEventLog::kFileName, std::ios::binary);
        for (std::size_t i = 0; i < c.lines.size(); ++i) out << c.lines[i] << (c.cutLast && i + 1 == c.lines.size() ? "" : "\n");
    }
    const auto run = RunProcess({HS_ANALYTICS_TOOL, "check", dir.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
}

const std::string kRepeated = platform::NewUuidV4();

INSTANTIATE_TEST_SUITE_P(
    Logs, AnalyticsToolCheck,
    testing::Values(CheckCase{"Whole", {Line(7), Line(8), Line(9)}, false, 0, "3 records, seq 7 to 9; no problems"},
                    CheckCase{"ARepeatedId", {Line(1), Line(2, kRepeated), Line(3, kRepeated)}, false, 1,
                              ":3: id " + kRepeated + " came before"},
                    CheckCase{"AGapInSeq", {Line(1), Line(2), Line(4)}, false, 1, ":3: seq 4 after 2"},
                    CheckCase{"ALineThatIsNoRecord", {Line(1), R"({"id":"x"})", Line(2)}, false, 1,
                              ":2: the line has no \"id\" UUID"},
                    CheckCase{"ALastLineCutShort", {Line(1), Line(2).substr(0, 40)}, true, 1, ":2: a line cut short"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(AnalyticsTool, ReceiveAnswersUploadsOnLocalhostAndAppendsTheirLinesUntilStopped) {
    TempDir dir;
    const auto outFile = dir / "received.jsonl";
    int output = -1;
    const pid_t pid =
        testing_support::SpawnWithOutput({HS_ANALYTICS_TOOL, "receive", "--port", "0", "--out", outFile.string()}, output);
    ASSERT_GT(pid, 0);
    testing_support::ChildOutput printed(output);
    ASSERT_TRUE(printed.WaitForFirstLine(std::chrono::seconds(10)));
    const int port = std::stoi(printed.FirstLine());   // the port comes first, alone
    ASSERT_GT(port, 0);

    const std::string a = Line(1), b = Line(2), c = Line(3);
    httplib::Client client("http://127.0.0.1:" + std::to_string(port));
    const auto plain = client.Post("/batch", a + "\n" + b + "\n", "application/x-ndjson");
    client.set_compress(true);
    const auto zipped = client.Post("/any/path", c + "\n", "application/x-ndjson");
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ASSERT_TRUE(plain);
    ASSERT_TRUE(zipped);
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(zipped->status, 200);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM ends it normally";
    EXPECT_EQ(testing_support::ReadWhole(outFile), a + "\n" + b + "\n" + c + "\n");
}

} // namespace
