// The aim report: on the first levels' hoops a mouse's whole-pixel drags that score form a
// window a hand can hold, at least 5 pixels across and 5 along, measured with the real throw's
// prediction.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"
#include "Summary.h"

namespace {

using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

struct WindowLine {
    int level = 0, ring = 0, bestDx = 0, bestDy = 0, width = 0, length = 0, scoring = 0;
};

// One level a test, so the levels are measured side by side.
class AimWindows : public testing::TestWithParam<int> {};

TEST_P(AimWindows, EveryHoopOfTheLevelHasAWindowAMouseCanHold) {
    TempDir data;
    const std::string level = std::to_string(GetParam());
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--aim-windows", level + "-" + level, "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "level ring best_dx best_dy width length scoring");
    std::vector<WindowLine> windows;
    while (std::getline(lines, line) && line.rfind("summary ", 0) != 0) {
        WindowLine w;
        std::istringstream fields(line);
        ASSERT_TRUE(fields >> w.level >> w.ring >> w.bestDx >> w.bestDy >> w.width >> w.length >> w.scoring) << line;
        windows.push_back(w);
    }
    ASSERT_GE(windows.size(), 2u) << run.out;
    int smallestWidth = windows.front().width, smallestLength = windows.front().length;
    for (const WindowLine& w : windows) {
        EXPECT_GE(w.width, 5) << "level " << w.level << " ring " << w.ring;
        EXPECT_GE(w.length, 5) << "level " << w.level << " ring " << w.ring;
        EXPECT_GE(w.scoring, w.width + w.length - 1) << "a window's cross is all scoring drags";
        EXPECT_GT(w.bestDy, 0) << "a pull back is a drag down the screen";
        smallestWidth = std::min(smallestWidth, w.width);
        smallestLength = std::min(smallestLength, w.length);
    }
    EXPECT_EQ(windows.front().level, GetParam());
    EXPECT_EQ(windows.back().level, GetParam());
    const nlohmann::json summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["aimWindows"], windows.size());
    EXPECT_EQ(summary["smallestWidth"], smallestWidth);
    EXPECT_EQ(summary["smallestLength"], smallestLength);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, AimWindows, testing::Values(1, 2, 3));

TEST(AimWindowsOption, ARangeThatIsNoRangeOfLevelsIsBadUsage) {
    for (const char* range : {"3-1", "0-2", "5", "1-x"}) {
        const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--aim-windows", range});
        EXPECT_EQ(run.exitCode, 2) << range;
        EXPECT_NE(run.err.find("is not a range of levels"), std::string::npos) << range << ": " << run.err;
    }
}

}  // namespace
