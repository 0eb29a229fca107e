// The hoop dev scene as a player drives it: a replayed pull back and release is one throw that
// ends as a goal or a miss, and the summary counts it from the match's events.

#include "Summary.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

constexpr const char* kMatchKeys[] = {"throws", "goals", "perfect", "bouncing", "lucky", "misses"};

TEST(HoopScene, AReplayedDragIsOneThrowThatEndsAsAGoalOrAMiss) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "hoop", "--frames", "420", "--replay",
                                 HS_APP_FIXTURES "/hoop-throw.txt", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["throws"], 1) << run.err;
    EXPECT_EQ(summary["goals"].get<int>() + summary["misses"].get<int>(), 1) << run.err;
    EXPECT_EQ(summary["goals"],
              summary["perfect"].get<int>() + summary["bouncing"].get<int>() + summary["lucky"].get<int>());
    // A dev scene plays on a profile of its own: the player's save is not touched.
    EXPECT_FALSE(std::filesystem::exists(data / "SaveDataV3.bin"));
}

TEST(HoopScene, EveryRunReportsTheMatchKeysAtZeroWithoutThrows) {
    for (const char* scene : {"hoop", "Game", "shapes"}) {
        TempDir data;
        const auto run =
            RunProcess({HS_GAME_BINARY, "--headless", "--scene", scene, "--frames", "20", "--data-dir", data.Path()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto summary = SummaryOf(run.out);
        ASSERT_TRUE(summary.is_object()) << run.out;
        for (const char* key : kMatchKeys) EXPECT_EQ(summary[key], 0) << scene << " " << key;
    }
}

}  // namespace
