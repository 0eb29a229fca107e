// Every call a save makes, in turn, fails (EIO, ENOSPC) or is where the power goes; the next load
// must give the old profile or the new one, never none or a fresh default.
#include "profile/file/FaultyFileSystem.h"
#include "profile/file/SaveDirectory.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace profile_testing;
using testing_support::LogCapture;
using testing_support::TempDir;

// The two levels differ so that the level alone tells which save a load returned.
constexpr std::int32_t kOld = 5;
constexpr std::int32_t kNew = 9;

// What the directory holds before the save.
struct Scenario {
    const char* what;
    DirectoryState files;
    std::optional<std::int32_t> old;   // what a load gave before the save
};

// The starting points differ in which files the save has to replace, and so in the calls it makes.
// With only a backup present the old level is still 5, because a load recovers it.
std::vector<Scenario> Scenarios() {
    return {
        {"the first save", {}, std::nullopt},
        {"a save over the main file", {{kMain, BytesAtLevel(kOld)}}, kOld},
        {"a save when only a backup was left", {{kBackup, BytesAtLevel(kOld)}}, kOld},
    };
}

// Lists the recorded calls in order, with the error text after those that failed, so that a
// failing trial shows how far the save got.
std::string Calls(const FaultyFileSystem& fileSystem) {
    std::string text;
    for (const auto& call : fileSystem.Calls())
        text += std::string(CallName(call.call)) + " " + call.file + (call.result ? " (" + call.result.message() + ")" : "") + "; ";
    return text;
}

// The level a load of `state` gives, with the error lines it logged.
std::optional<std::int32_t> LoadState(const DirectoryState& state, std::string& errors) {
    // Loading can rename or replace files, so each state is written to a directory of its own and
    // the given state stays unchanged.
    SaveDirectory copy;
    WriteDirectory(copy.dir.Path(), state);
    LogCapture log;
    const auto level = copy.LoadedLevel();
    // Only messages about failed loads and unreadable files are collected. The line about a backup
    // taking the main file's place is expected after an interrupted save and is left out.
    for (const auto& line : log.Lines())
        if (line.find("Error during load profile!") != std::string::npos || line.find("unreadable") != std::string::npos)
            errors += line + "\n";
    return level;
}

class SaveFaultTest : public testing::Test, protected SaveDirectory {
protected:
    // How many calls a save makes in this scenario, when nothing goes wrong.
    std::size_t CallsOfASave(const Scenario& scenario) {
        // A rehearsal in a separate directory, so the scenario's files are not used up. Both tests
        // use the count as their loop bound, which works because a save with the same starting
        // files makes the same calls up to the point of the fault.
        SaveDirectory dry;
        WriteDirectory(dry.dir.Path(), scenario.files);
        FaultyFileSystem counting(dry.dir.Path());
        EXPECT_TRUE(dry.SaveLoad(counting).SaveProfile(ProfileAtLevel(kNew)));
        return counting.Calls().size();
    }
};

// Runs one save for each combination of scenario, error and call position, each in a new
// directory. If a save makes n calls, positions 0 to n - 1 are tried, so a call added to the save
// is covered without changing the test.
TEST_F(SaveFaultTest, AnyFailedCallKeepsTheLastGoodFileAndIsNotRetried) {
    for (const Scenario& scenario : Scenarios()) {
        const std::size_t calls = CallsOfASave(scenario);
        for (const std::errc error : {std::errc::io_error, std::errc::no_space_on_device}) {
            for (std::size_t failing = 0; failing < calls; ++failing) {
                SaveDirectory disk;
                WriteDirectory(disk.dir.Path(), scenario.files);
                FaultyFileSystem fileSystem(disk.dir.Path());
                fileSystem.FailCall(failing, error);
                auto saveLoad = disk.SaveLoad(fileSystem);
                LogCapture log;
                const bool saved = saveLoad.SaveProfile(ProfileAtLevel(kNew));
                const auto& failed = fileSystem.Calls().at(failing);
                const std::string trial = std::string(scenario.what) + ", " + CallName(failed.call) + " " + failed.file +
                                          " fails with " + std::make_error_code(error).message() + ": " + Calls(fileSystem);

                // A failure at whichever call, including a late one, must be reported as a failed
                // save and logged exactly once.
                EXPECT_FALSE(saved) << trial;
                EXPECT_EQ(log.Count("Error during save profile!"), 1u) << trial << "\n" << log.Text();
                // Looks for the same kind of call on the same file after the failure. Repeating a
                // failed fsync is dangerous, since the second one can succeed even though the data
                // did not reach the disk.
                for (std::size_t later = failing + 1; later < fileSystem.Calls().size(); ++later) {
                    const auto& call = fileSystem.Calls()[later];
                    EXPECT_FALSE(call.call == failed.call && call.file == failed.file) << "retried: " << trial;
                }
                const auto loaded = disk.LoadedLevel();
                // The new level is accepted even though the save reported failure, because a late
                // call can fail when the new file is already in place. For the first save, loading
                // nothing is the old state.
                EXPECT_TRUE(loaded == scenario.old || loaded == kNew) << trial << " loads " << loaded.value_or(-1);

                // The game goes on: the next save works and is the one loaded.
                EXPECT_TRUE(disk.SaveLoad().SaveProfile(ProfileAtLevel(kNew + 1))) << trial;
                // A third level, 10, shows that this last save was the one loaded and not a
                // leftover from the failed attempt.
                EXPECT_EQ(disk.LoadedLevel(), kNew + 1) << trial;
            }
        }
    }
}

TEST_F(SaveFaultTest, APowerCutAtAnyCallLeavesTheOldOrTheNewProfileAndASuccessIsDurable) {
    for (const Scenario& scenario : Scenarios()) {
        const std::size_t calls = CallsOfASave(scenario);
        for (std::size_t cut = 0; cut <= calls; ++cut) {   // `calls`: just after the save returned
            SaveDirectory disk;
            WriteDirectory(disk.dir.Path(), scenario.files);
            FaultyFileSystem fileSystem(disk.dir.Path());
            fileSystem.CutPowerAt(cut);
            // The lambda ends the log capture before LoadState starts its own.
            const bool saved = [&] {
                LogCapture quiet;
                return disk.SaveLoad(fileSystem).SaveProfile(ProfileAtLevel(kNew));
            }();
            const std::string trial = std::string(scenario.what) + ", power cut before call " + std::to_string(cut) +
                                      ": " + Calls(fileSystem);
            // A cut at any call inside the save must make it fail. Only the last position, after
            // all calls are done, lets it return true.
            EXPECT_EQ(saved, cut == calls) << trial;

            // After a cut the disk may hold any of several states, and each must load properly. If
            // the save returned true, the new level is the only right answer; otherwise the old
            // one will do as well.
            for (const DirectoryState& state : fileSystem.PossibleStates()) {
                std::string errors;
                const auto loaded = LoadState(state, errors);
                if (saved)
                    EXPECT_EQ(loaded, kNew) << trial << "\nthe disk may hold " << Describe(state);
                else
                    EXPECT_TRUE(loaded == scenario.old || loaded == kNew)
                        << trial << "\nthe disk may hold " << Describe(state) << ", which loads " << loaded.value_or(-1);
                // Getting a valid level is not enough: no possible state may contain a file that
                // the load has to reject.
                EXPECT_EQ(errors, "") << trial << "\nthe disk may hold " << Describe(state);
            }
        }
    }
}

// The crash model itself: what is neither fsynced nor in a synced directory may be lost.
TEST(CrashModel, LosesWhatWasNotSyncedAndKeepsWhatWas) {
    TempDir dir;
    FaultyFileSystem fileSystem(dir.Path());
    profile::FileSystem::Handle handle = -1;
    const Bytes bytes{1, 2, 3};
    // The calls return an error code, so false means success.
    ASSERT_FALSE(fileSystem.OpenForWriting(dir / "a", handle));
    ASSERT_FALSE(fileSystem.Write(handle, bytes));
    ASSERT_FALSE(fileSystem.Close(handle));
    ASSERT_FALSE(fileSystem.Rename(dir / "a", dir / "b"));
    const std::vector<DirectoryState> unsynced = fileSystem.PossibleStates();
    EXPECT_EQ(unsynced.size(), 5u);   // nothing; "a" empty or written; "b" empty or written
    // The rename can reach the disk before the data does, leaving "b" present but empty. This is
    // why a save has to sync the file before renaming it.
    EXPECT_NE(std::find(unsynced.begin(), unsynced.end(), DirectoryState{{"b", {}}}), unsynced.end());

    // Here the content is synced first and then the directory entry. Together they leave a single
    // possible state, and the old name "a" can no longer come back.
    ASSERT_FALSE(fileSystem.OpenForWriting(dir / "b", handle));
    ASSERT_FALSE(fileSystem.Write(handle, bytes));
    ASSERT_FALSE(fileSystem.Sync(handle));
    ASSERT_FALSE(fileSystem.Close(handle));
    ASSERT_FALSE(fileSystem.SyncDirectory(dir.Path()));
    EXPECT_EQ(fileSystem.PossibleStates(), (std::vector<DirectoryState>{{{"b", bytes}}}));
}

} // namespace
