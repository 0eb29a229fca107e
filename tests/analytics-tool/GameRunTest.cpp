// The game's own records, from a bot's run: they add up to the run's summary, they reach an
// upload receiver once each, and what a run could not deliver the next one does.
#include "platform/AnalyticsEventLog.h"
#include "platform/AnalyticsRecord.h"
#include "platform/LineFile.h"
#include "support/ChildProcess.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunProcess;
using testing_support::TempDir;
using Json = nlohmann::json;

Json SummaryOf(const std::string& out) {
    const auto at = out.rfind("summary ");
    return at == std::string::npos ? Json() : Json::parse(out.substr(at + 8), nullptr, false);
}

std::vector<platform::AnalyticsRecord> Records(const std::filesystem::path& file) {
    std::vector<platform::AnalyticsRecord> records;
    std::string error;
    platform::ForEachWholeLine(
        file, 0,
        [&](std::string_view line, std::uint64_t) {
            if (auto parsed = platform::ParseAnalyticsRecord(line); parsed.record) records.push_back(*parsed.record);
        },
        error);
    return records;
}

std::vector<std::string> IdsOf(const std::vector<platform::AnalyticsRecord>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.id);
    return ids;
}

std::vector<std::string> Game(const TempDir& data, const char* frames, const std::string& remoteSettings = {}) {
    std::vector<std::string> argv{HS_GAME_BINARY, "--headless", "--autoplay", "--bot-skill", "0.5", "--frames", frames,
                                  "--seed", "7", "--data-dir", data.Path().string()};
    if (!remoteSettings.empty()) argv.insert(argv.end(), {"--remote-settings", remoteSettings});
    return argv;
}

TEST(GameRecords, TheBotsRunAddsUpToItsSummary) {
    TempDir data;
    const auto run = RunProcess(Game(data, "30000"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    ASSERT_GT(summary["misses"], 0) << "the check needs misses: " << summary.dump();
    ASSERT_GT(summary["continues"], 0) << summary.dump();

    const auto check = RunProcess({HS_ANALYTICS_TOOL, "check", data.Path().string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    const auto counted = RunProcess({HS_ANALYTICS_TOOL, "count", data.Path().string()});
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    std::map<std::string, int> count;
    int lines = 0;
    std::istringstream rows(counted.out);
    for (std::string row; std::getline(rows, row);) {
        const auto blank = row.find(' ');
        count[row.substr(blank + 1)] = std::stoi(row.substr(0, blank));
        lines += std::stoi(row.substr(0, blank));
    }
    EXPECT_EQ(summary["analyticsEvents"], lines);
    EXPECT_EQ(summary["analyticsUploaded"], 0);
    EXPECT_EQ(summary["analyticsPending"], 0) << "uploads are off";
    EXPECT_EQ(count["Win game"], summary["levelsWon"]);
    EXPECT_EQ(count["Lose game"], summary["misses"]);
    // A run that ends between a win and the next level's start has saved a level it has not
    // started yet.
    const auto records = Records(data / platform::AnalyticsEventLog::kFileName);
    std::string lastOfLevel;
    for (const auto& r : records)
        if (r.event.name == "Start level" || r.event.name == "Win game") lastOfLevel = r.event.name;
    const int movedOn = summary["levelEnd"].get<int>() - summary["levelStart"].get<int>();
    const int notStarted = lastOfLevel == "Win game" ? 1 : 0;
    EXPECT_EQ(count["Start level"], 1 + summary["restarts"].get<int>() + movedOn - notStarted) << summary.dump();

    // The offers, each up to one video still on the screen at the end.
    const auto offers = [&](const char* type, const char* result) {
        int n = 0;
        for (const auto& r : records)
            n += r.event.name == "ADS offer" && r.event.params["ADS type"] == type && r.event.params["ADS result"] == result;
        return n;
    };
    const int watchClicks = offers("Continue", "WatchClick") + offers("SkipRing", "WatchClick");
    const int watched = offers("Continue", "Watched");
    EXPECT_GE(watchClicks - watched, 0);
    EXPECT_LE(watchClicks - watched, 1);
    const int continues = summary["continues"], skips = summary["skips"];
    EXPECT_GE(watched + count["inGameSkipByOffer"] - continues, 0);
    EXPECT_LE(watched + count["inGameSkipByOffer"] - continues, 1);
    EXPECT_GE(count["inGameSkipByOffer"] + count["InGameSkipClick"] - skips, 0);
    EXPECT_LE(count["inGameSkipByOffer"] + count["InGameSkipClick"] - skips, 1);

    // Each attempt's last report carries its throws; only the throws after the last report are
    // in no report (goals are not reported, and the run may end with a ball in flight).
    int reported = 0;
    std::optional<int> attempt;
    for (const auto& r : records) {
        if (r.event.name == "Start level") {
            reported += attempt.value_or(0);
            attempt.reset();
        }
        if (r.event.name == "Win game" || r.event.name == "Lose game") attempt = r.event.params["shootCount"].get<int>();
    }
    reported += attempt.value_or(0);
    const int throws = summary["throws"];
    EXPECT_LE(reported, throws);
    EXPECT_LE(throws - reported, summary["goals"].get<int>() + 1);
}

// `hoopstreet-analytics receive` on a free port, stopped at the end.
class Receiver {
public:
    explicit Receiver(const std::filesystem::path& out) : _out(out) {
        int output = -1;
        _pid = testing_support::SpawnWithOutput({HS_ANALYTICS_TOOL, "receive", "--port", "0", "--out", out.string()}, output);
        _printed = std::make_unique<testing_support::ChildOutput>(output);
        if (_pid > 0 && _printed->WaitForFirstLine(std::chrono::seconds(10))) _port = std::stoi(_printed->FirstLine());
    }
    ~Receiver() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    int Port() const { return _port; }
    std::vector<std::string> Ids() const { return IdsOf(Records(_out)); }

private:
    std::filesystem::path _out;
    pid_t _pid = -1;
    std::unique_ptr<testing_support::ChildOutput> _printed;
    int _port = 0;
};

std::string UploadSettings(const TempDir& dir, int port) {
    const auto file = dir / "remote.json";
    std::ofstream(file) << R"({"AnalyticsUploadUrl": "http://127.0.0.1:)" << port << R"(/b"})";
    return file.string();
}

std::map<std::string, int> Times(const std::vector<std::string>& ids) {
    std::map<std::string, int> times;
    for (const auto& id : ids) ++times[id];
    return times;
}

TEST(GameRecords, WithAnUploadUrlEveryRecordReachesTheReceiverOnce) {
    TempDir data, files;
    Receiver receiver(files / "received.jsonl");
    ASSERT_GT(receiver.Port(), 0);
    const auto run = RunProcess(Game(data, "3000", UploadSettings(files, receiver.Port())));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json summary = SummaryOf(run.out);
    EXPECT_EQ(summary["analyticsPending"], 0) << summary.dump();
    EXPECT_EQ(summary["analyticsUploaded"], summary["analyticsEvents"]) << summary.dump();
    const auto logged = IdsOf(Records(data / platform::AnalyticsEventLog::kFileName));
    const auto times = Times(receiver.Ids());
    EXPECT_EQ(times.size(), logged.size());
    for (const auto& id : logged) EXPECT_EQ(times.count(id) ? times.at(id) : 0, 1) << id;
}

TEST(GameRecords, WithNothingListeningTheNextRunDeliversWhatTheFirstCouldNot) {
    TempDir data, files;
    int closedPort = 0;
    {
        Receiver gone(files / "none.jsonl");
        closedPort = gone.Port();
    }
    const auto first = RunProcess(Game(data, "3000", UploadSettings(files, closedPort)));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Json firstSummary = SummaryOf(first.out);
    EXPECT_EQ(firstSummary["analyticsUploaded"], 0) << firstSummary.dump();
    EXPECT_EQ(firstSummary["analyticsPending"], firstSummary["analyticsEvents"]) << firstSummary.dump();

    Receiver receiver(files / "received.jsonl");
    const auto next = RunProcess(Game(data, "60", UploadSettings(files, receiver.Port())));
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const Json nextSummary = SummaryOf(next.out);
    EXPECT_EQ(nextSummary["analyticsPending"], 0) << nextSummary.dump();
    const auto logged = IdsOf(Records(data / platform::AnalyticsEventLog::kFileName));
    const auto times = Times(receiver.Ids());
    EXPECT_EQ(times.size(), logged.size()) << "both runs' records, and nothing else";
    for (const auto& id : logged) EXPECT_EQ(times.count(id) ? times.at(id) : 0, 1) << id;
}

} // namespace
