/*
 * Starts the game binary headless with remote settings or a set clock, and judges it by exit code,
 * error output and the cache file left in its data directory. Values from a local file are in
 * place when the provider reports at start, while values from a URL arrive later in the run. Every
 * run is a process of its own, so the cached values pass from one run to the next through the data
 * directory they share.
 */
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <thread>

namespace {

using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

TEST(RemoteSettingsOption, ALocalFileHoldsFromTheStartAndIsCachedForTheNextRun) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // process starts.
    std::ofstream(dir / "remote.json") << R"({"Mark": "FromFile", "MaxContinueOnOneLevel": 2})";
    const auto first = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--data-dir", (dir / "data").string(),
                                   "--remote-settings", (dir / "remote.json").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("[RemoteSettingProvider] 2 remote values read, ready: true, mark \"FromFile\""), std::string::npos)
        << first.err;
    EXPECT_EQ(ReadWhole(dir / "data" / "RemoteSettingsCache.json"), R"({"Mark": "FromFile", "MaxContinueOnOneLevel": 2})");

    // Same data directory but no --remote-settings, so the mark has to come from the cache.
    const auto second = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--data-dir", (dir / "data").string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("mark \"FromFile\""), std::string::npos) << second.err;
}

TEST(RemoteSettingsOption, AUrlIsFetchedInTheBackgroundOnAFixedFrame) {
    httplib::Server server;
    server.Get("/remote", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"Mark": "FromServer"})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    TempDir dir;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/remote";
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "40", "--data-dir", (dir / "data").string(),
                                 "--remote-settings", url});
    // Stopping and joining come before the ASSERT: it returns from the test on failure, and
    // destroying a joinable std::thread ends the program.
    server.stop();
    thread.join();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // At start the provider sees no values because the URL's answer has not been delivered; the 40
    // frames leave room for that.
    EXPECT_NE(run.err.find("[RemoteSettingProvider] 0 remote values read, ready: false"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("[RemoteSettings] 1 values from " + url), std::string::npos) << run.err;
    EXPECT_EQ(ReadWhole(dir / "data" / "RemoteSettingsCache.json"), R"({"Mark": "FromServer"})");
}

TEST(RemoteSettingsOption, NowSetsTheLocalTimeAtStartAndBadTimesAreUsageErrors) {
    TempDir dir;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "2", "--data-dir", (dir / "data").string(),
                                 "--now", "2027-01-05T23:59:59"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("local time at start 2027-01-05T23:59:59 (--now)"), std::string::npos) << run.err;
    // A day that February lacks, a word, and a date without a time.
    for (const char* bad : {"2027-02-30T10:00:00", "tomorrow", "2027-01-05"}) {
        const auto refused = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "2", "--now", bad});
        EXPECT_EQ(refused.exitCode, 2) << bad;
    }
}

} // namespace
