#include "profile/file/ProfileFile.h"
#include "profile/file/SaveDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace profile_testing;

TEST(ProfileFile, AStartLevelMovesANewProfileThereInItsFirstSave) {
    SaveDirectory directory;
    profile::ProfileFile file(directory.dir.Path(), profile::BallType::Ball01_Starter);
    file.LoadOrCreate(37);
    EXPECT_EQ(file.PlayerProfile().currentLevel, 37);
    EXPECT_FALSE(file.PlayerProfile().system.tutorialIsFinished);
    EXPECT_EQ(directory.Read(kMain), profile::Serialize(file.PlayerProfile()));
}

TEST(ProfileFile, AStartLevelMovesALoadedProfileThereAndChangesNothingElse) {
    SaveDirectory directory;
    profile::Profile saved = ProfileAtLevel(5);
    saved.system.__set_tutorialIsFinished(true);
    directory.Write(kMain, profile::Serialize(saved));
    profile::ProfileFile file(directory.dir.Path(), profile::BallType::Ball01_Starter);
    file.LoadOrCreate(12);
    saved.__set_currentLevel(12);
    EXPECT_EQ(profile::Serialize(file.PlayerProfile()), profile::Serialize(saved));
    EXPECT_EQ(directory.Read(kMain), profile::Serialize(saved));
}

TEST(ProfileFile, WithoutAStartLevelALoadedProfileIsNotWrittenAgain) {
    SaveDirectory directory;
    directory.Write(kMain, BytesAtLevel(8));
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(directory.dir / kMain, old);
    profile::ProfileFile file(directory.dir.Path(), profile::BallType::Ball01_Starter);
    file.LoadOrCreate();
    EXPECT_EQ(file.PlayerProfile().currentLevel, 8);
    EXPECT_EQ(std::filesystem::last_write_time(directory.dir / kMain), old);
}

} // namespace
