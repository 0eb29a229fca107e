#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

// A file is a try for one run: the next run starts from no value of it. Its text is logged
// escaped: a control sequence clears no terminal and forges no line of stderr or of the log.
TEST(RemoteSettingsOption, ALocalFileHoldsForItsRunOnlyAndItsTextIsLoggedEscaped) {
    TempDir dir;
    std::ofstream(dir / "remote.json") << R"({"Mark": "a\u001b[2J\nFAKE LOG LINE", "MaxContinueOnOneLevel": 2})";
    const auto first = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "30", "--data-dir", (dir / "data").string(),
                                   "--remote-settings", (dir / "remote.json").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("[RemoteSettingProvider] 2 remote values read, ready: true, mark \"a\\x1b[2J\\nFAKE LOG LINE\""),
              std::string::npos)
        << first.err;
    const std::string logFile = ReadWhole(dir / "data" / "hoopstreet.log");
    for (const std::string* output : {&first.err, &logFile}) {
        EXPECT_EQ(output->find('\x1b'), std::string::npos) << *output;
        EXPECT_EQ(output->find("\nFAKE LOG LINE"), std::string::npos) << *output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "RemoteSettingsCache.json"));

    const auto second = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--data-dir", (dir / "data").string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("[RemoteSettingProvider] 0 remote values read"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("mark \"Mark\""), std::string::npos) << second.err;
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
