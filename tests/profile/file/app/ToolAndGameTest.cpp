#include "profile/Serialization.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using profile::BallType;
using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

// Sorted because directory iteration order is unspecified, while the tests compare against exact
// lists. An exact list also shows that no extra file, such as a temporary one, was left behind.
std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives an empty optional when there is no readable profile. Callers that dereference the result
// without an ASSERT rely on the program under test having just written one.
std::optional<profile::Profile> Load(const std::filesystem::path& file) {
    profile::PosixFileSystem disk;
    return profile::ProfileSaveLoad::ForFile(file, disk, BallType::Ball01_Starter).LoadProfile();
}

TEST(ProfileToolNew, WritesANewProfileWithTheCataloguesStarterBall) {
    TempDir dir, assets;
    std::filesystem::create_directories(assets / "Balls");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool starts and reads it. Ball05_Blue differs from the starter that Load passes
    // in, so finding it later shows that it came from this config.
    std::ofstream(assets / "Balls" / "BallsCollectionConfig.json") << R"({"starterBall": "Ball05_Blue", "ballSets": []})";
    const std::string file = (dir / "new.bin").string();

    const auto run = RunProcess({HS_PROFILE_TOOL, "new", file, "--assets", assets.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("a new profile of"), std::string::npos) << run.out;
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"new.bin"});
    const auto created = Load(file);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->currentLevel, 1);
    EXPECT_FALSE(created->system.tutorialIsFinished);
    ASSERT_EQ(created->inventory.cards.size(), 1u);
    EXPECT_EQ(profile::GetBallType(created->inventory.cards[0]), BallType::Ball05_Blue);

    // The path now exists, so the tool must refuse with exit code 1 and name the reason; only
    // --force lets it write over the profile.
    const auto again = RunProcess({HS_PROFILE_TOOL, "new", file});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;
    EXPECT_EQ(RunProcess({HS_PROFILE_TOOL, "new", file, "--force"}).exitCode, 0);
}

TEST(ProfileToolChurn, SavesLevelsTwoToNPlusOneAndReportsEach) {
    TempDir dir;
    // The test does not create the "data" directory, so the tool has to. A count of 5 means five
    // saves, at levels 2, 3, 4, 5 and 6, with one printed line for each; the file then holds the
    // last one, 6.
    const auto run = RunProcess({HS_PROFILE_TOOL, "churn", (dir / "data").string(), "--count", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2\n3\n4\n5\n6\n");
    EXPECT_EQ(Names(dir / "data"), std::vector<std::string>{"SaveDataV3.bin"});
    EXPECT_EQ(Load(dir / "data" / "SaveDataV3.bin")->currentLevel, 6);
    // A count of zero is rejected as a usage error with exit code 2, distinct from the 1 given
    // when a file already exists.
    EXPECT_EQ(RunProcess({HS_PROFILE_TOOL, "churn", dir.Path().string(), "--count", "0"}).exitCode, 2);
}

TEST(GameProfile, AHeadlessRunCreatesTheProfileAtStartAndLoadsItNextTime) {
    TempDir data;
    const auto first = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--data-dir", data.Path()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto created = Load(data / "SaveDataV3.bin");
    ASSERT_TRUE(created) << first.err;
    EXPECT_EQ(created->currentLevel, 1);
    EXPECT_FALSE(created->system.tutorialIsFinished);
    EXPECT_FALSE(std::filesystem::exists(data / "SaveDataV3.bin.temp"));
    EXPECT_FALSE(std::filesystem::exists(data / "SaveDataV3.bin.backup"));

    const auto second = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--data-dir", data.Path()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("[ProfileFile] loaded the profile"), std::string::npos) << second.err;
}

TEST(GameProfile, LevelOptionSetsOnlyTheCurrentLevelOfANewOrLoadedProfile) {
    TempDir data;
    // There is no save yet, so the level option has to act on the profile created in this run, and
    // the result has to reach the disk.
    const auto fresh = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--level", "37", "--data-dir", data.Path()});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    auto saved = Load(data / "SaveDataV3.bin");
    ASSERT_TRUE(saved) << fresh.err;
    EXPECT_EQ(saved->currentLevel, 37);
    EXPECT_FALSE(saved->system.tutorialIsFinished);   // misses stay free retries until the first win

    const auto again = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--level", "5", "--data-dir", data.Path()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    auto reloaded = Load(data / "SaveDataV3.bin");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->currentLevel, 5);
    // The two saves should differ in level alone: 37 in the first, 5 in the second. Putting 37
    // back lets one byte comparison cover all the other serialized fields.
    reloaded->__set_currentLevel(37);
    EXPECT_EQ(profile::Serialize(*reloaded), profile::Serialize(*saved));
}

TEST(GameProfile, AHeadlessRunKeepsAnUnreadableSaveAsideAndGoesOnWithANewProfile) {
    TempDir data;
    std::ofstream(data / "SaveDataV3.bin", std::ios::binary) << "not a profile";
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Error during load profile!"), std::string::npos) << run.err;
    std::optional<std::filesystem::path> aside;
    // The rest of the name depends on the time of the run, so the file is found by its prefix.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("SaveDataV3.bin.unreadable-")) aside = entry.path();
    ASSERT_TRUE(aside) << run.err;
    EXPECT_NE(run.err.find("kept the unreadable save aside as " + aside->string()), std::string::npos) << run.err;
    EXPECT_EQ(ReadWhole(*aside), "not a profile");
    // The main name now holds a fresh level 1 profile, while the original bytes live on under the
    // other name.
    EXPECT_EQ(Load(data / "SaveDataV3.bin")->currentLevel, 1);
}

} // namespace
