// Crash trials with a real process: `hoopstreet-analytics churn` records events and uploads them
// to a slow server on this machine, and is killed with SIGKILL at seeded random moments. A last
// run then delivers what the kills left queued: every line of the event log reaches the server,
// nothing else does, and an event comes twice only when it was in the batch a kill cut off.
//
// HS_ANALYTICS_CRASH_TRIALS sets the number of kills, HS_CRASH_SEED the seed.
#include "platform/AnalyticsEventLog.h"
#include "platform/AnalyticsRecord.h"
#include "platform/LineFile.h"
#include "support/ChildProcess.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/UploadServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::FromEnvironment;
using testing_support::TempDir;
using testing_support::UploadServer;

constexpr int kBatch = 10;

std::vector<std::string> Churn(const TempDir& dir, const UploadServer& server, const char* count, int batch,
                               const char* finish) {
    return {HS_ANALYTICS_TOOL, "churn", dir.Path().string(), "--url", server.Url(), "--count", count,
            "--batch", std::to_string(batch), "--flush", "0.02", "--interval-ms", "1", "--finish", finish};
}

// The ids of every record in the data directory's event log.
std::vector<std::string> LoggedIds(const TempDir& dir) {
    std::vector<std::string> ids;
    for (const char* name : {platform::AnalyticsEventLog::kRotatedFileName, platform::AnalyticsEventLog::kFileName}) {
        std::string error;
        platform::ForEachWholeLine(
            dir / name, 0,
            [&](std::string_view line, std::uint64_t) {
                const auto parsed = platform::ParseAnalyticsRecord(line);
                EXPECT_TRUE(parsed.record) << parsed.problem << ": " << line;
                if (parsed.record) ids.push_back(parsed.record->id);
            },
            error);
    }
    return ids;
}

TEST(AnalyticsCrashTrials, AfterTheKillsTheNextRunDeliversEveryLineAndOnlyTheBatchInFlightComesTwice) {
    const auto trials = FromEnvironment("HS_ANALYTICS_CRASH_TRIALS", 30);
    const auto seed = FromEnvironment("HS_CRASH_SEED", 20270305);
    std::mt19937_64 random(seed);
    UploadServer server([](std::size_t, std::size_t) { return UploadServer::Reply{200, "", 0.01}; });
    TempDir dir;
    for (std::uint64_t trial = 0; trial < trials; ++trial) {
        // One kill in ten lands while the program starts; the others up to 150 ms after its
        // first event, while requests are in flight to a server that takes 10 ms an answer.
        const testing_support::KilledChild killed =
            testing_support::KillAtARandomMoment(Churn(dir, server, "1000000", kBatch, "0"), random, 150'000);
        ASSERT_TRUE(killed.started);
        ASSERT_TRUE(killed.wroteFirstLine) << "trial " << trial << ": no event recorded";
        ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << "trial " << trial << ": churn ended by itself";
    }
    const std::size_t beforeLastRun = server.ReceivedIds().size();
    const auto last = testing_support::RunProcess(Churn(dir, server, "0", 100, "20"));
    ASSERT_EQ(last.exitCode, 0) << last.err;

    const std::vector<std::string> logged = LoggedIds(dir);
    const std::set<std::string> loggedSet(logged.begin(), logged.end());
    ASSERT_EQ(loggedSet.size(), logged.size()) << "every record in the log has an id of its own";
    std::map<std::string, int> times;
    for (const std::string& id : server.ReceivedIds()) ++times[id];
    std::size_t missing = 0, twice = 0, foreign = 0;
    for (const std::string& id : logged) missing += times.count(id) == 0;
    for (const auto& [id, count] : times) {
        foreign += loggedSet.count(id) == 0;
        twice += static_cast<std::size_t>(count - 1);
    }
    EXPECT_EQ(missing, 0u) << "lines of the log that never reached the server";
    EXPECT_EQ(foreign, 0u) << "records that reached the server but are not in the log";
    EXPECT_LE(twice, trials * kBatch) << "more came again than the batches in flight";
    const auto check = testing_support::RunProcess({HS_ANALYTICS_TOOL, "check", dir.Path().string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    std::printf("analytics crash trials: %llu kills (seed %llu): %zu events logged, %zu delivered before the last "
                "run, %zu sent again after a kill, none lost.\n",
                static_cast<unsigned long long>(trials), static_cast<unsigned long long>(seed), logged.size(),
                beforeLastRun, twice);
}

} // namespace
