// Crash trials with a real process: `hoopstreet-profile churn` saves as fast as it can and is
// killed with SIGKILL at seeded random moments. After every kill, the next load must give the
// last save the tool reported, or the one it was making (complete but not yet reported): never
// none once a save was reported, never a fresh default, never an error.
//
// HS_CRASH_TRIALS sets the number of kills (`make soak` runs 1,000), HS_CRASH_SEED the seed.
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::FromEnvironment;
using testing_support::LogCapture;
using testing_support::TempDir;

bool HasFile(const std::filesystem::path& dir, const std::string& name) { return std::filesystem::exists(dir / name); }

TEST(CrashTrials, AfterEveryKillTheNextLoadGivesTheLastOrTheOneBeforeLastSave) {
    const auto trials = FromEnvironment("HS_CRASH_TRIALS", 40);
    const auto seed = FromEnvironment("HS_CRASH_SEED", 20270305);
    std::mt19937_64 random(seed);

    TempDir dir;
    profile::PosixFileSystem disk;
    std::optional<std::int32_t> before;   // what the directory held before this trial
    std::uint64_t beforeFirstSave = 0, gaveReported = 0, gaveInFlight = 0, leftTemp = 0, leftBackup = 0;
    for (std::uint64_t trial = 0; trial < trials; ++trial) {
        // One kill in ten lands while the program starts (the first save may be under way); the
        // others land up to 10 ms after its first save returned, while it saves as fast as it can.
        const testing_support::KilledChild killed = testing_support::KillAtARandomMoment(
            {HS_PROFILE_TOOL, "churn", dir.Path().string(), "--count", "2000000000"}, random, 10'000);
        ASSERT_TRUE(killed.started);
        EXPECT_TRUE(killed.wroteFirstLine) << "trial " << trial << ": no save reported";
        const int status = killed.status;
        std::optional<std::int32_t> reported;
        if (killed.lastLine) reported = std::stoi(*killed.lastLine);
        leftTemp += HasFile(dir.Path(), "SaveDataV3.bin.temp");
        leftBackup += HasFile(dir.Path(), "SaveDataV3.bin.backup");

        LogCapture log;
        profile::ProfileSaveLoad saveLoad(dir.Path(), disk, profile::BallType::Ball01_Starter);
        const auto loaded = saveLoad.LoadProfile();
        const std::optional<std::int32_t> level = loaded ? std::optional(loaded->currentLevel) : std::nullopt;
        const std::string context = "trial " + std::to_string(trial) + " (seed " + std::to_string(seed) + "): reported " +
                                    (reported ? std::to_string(*reported) : "nothing") + ", loaded " +
                                    (level ? std::to_string(*level) : "none") + "\n" + log.Text();

        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << context << "the tool ended by itself";
        ASSERT_EQ(log.Count("Error during load profile!"), 0u) << context;
        if (reported) {
            ASSERT_TRUE(level == *reported || level == *reported + 1) << context;
            ++(level == *reported ? gaveReported : gaveInFlight);
        } else {
            ASSERT_TRUE(level == before || level == 2) << context;
            ++beforeFirstSave;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ASSERT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << context;
        before = level;
    }
    std::printf("crash trials: %llu kills (seed %llu): %llu before the first save, %llu loads gave the last reported "
                "save, %llu the one being made; %llu kills left a temporary file, %llu a backup. No load gave a "
                "default or an error.\n",
                static_cast<unsigned long long>(trials), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(beforeFirstSave), static_cast<unsigned long long>(gaveReported),
                static_cast<unsigned long long>(gaveInFlight), static_cast<unsigned long long>(leftTemp),
                static_cast<unsigned long long>(leftBackup));
    RecordProperty("kills", static_cast<int>(trials));
}

} // namespace
