/*
 * Checks that a loaded level is forced into the allowed range and that a start level can be
 * applied without side effects. The first part writes a save at a given level, loads it, and looks
 * at the result, the log and the file; the second works in memory only.
 */
#include "profile/file/SaveDirectory.h"
#include "profile/file/StartLevel.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace profile_testing;

// Equal values mean the level was in range, and the test then expects no log line and an unchanged
// file.
struct ClampCase {
    std::int32_t saved;
    std::int32_t loaded;
};

class CurrentLevelFromTheFile : public testing::TestWithParam<ClampCase> {};

TEST_P(CurrentLevelFromTheFile, IsClampedIntoRangeLoggedAndSavedCorrected) {
    SaveDirectory directory;
    directory.Write(kMain, BytesAtLevel(GetParam().saved));
    testing_support::LogCapture log;
    auto saveLoad = directory.SaveLoad();
    const auto loaded = saveLoad.LoadProfile();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->currentLevel, GetParam().loaded);
    const bool corrected = GetParam().saved != GetParam().loaded;
    EXPECT_EQ(log.Contains("out of range; corrected to"), corrected) << log.Text();
    // Corrected or not, the file now holds what was loaded, and loads the same again.
    EXPECT_EQ(directory.Read(kMain), corrected ? profile::Serialize(*loaded) : BytesAtLevel(GetParam().saved));
    EXPECT_EQ(saveLoad.LoadProfile()->currentLevel, GetParam().loaded);
}

// Tests both ends of the range and their neighbours: 0 becomes 1, and 100,001 becomes 100,000. The
// integer limits stand for damaged files.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentLevelFromTheFile,
                         testing::Values(ClampCase{INT_MIN, 1}, ClampCase{0, 1}, ClampCase{1, 1}, ClampCase{87, 87},
                                         ClampCase{100'000, 100'000}, ClampCase{100'001, 100'000},
                                         ClampCase{INT_MAX, 100'000}));

TEST(StartLevel, SetsTheCurrentLevelAndNothingElse) {
    profile::Profile before = ProfileAtLevel(4);
    profile::Profile after = before;
    profile::ApplyStartLevel(after, 42);
    EXPECT_EQ(after.currentLevel, 42);
    // With the level put back to 4, equal bytes show that no other serialized field changed.
    after.__set_currentLevel(4);
    EXPECT_EQ(profile::Serialize(after), profile::Serialize(before));
}

}  // namespace
