// The game as a player opens it: from the boot scene into the game scene, which starts the
// profile's level behind the start panels.

#include "support/ReturningPlayer.h"
#include "Summary.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

// The prepared directory is what brings up PlayPanel here instead of the consent page, and --level
// picks the level. The level starts behind the panel, but without any input no throw may be
// counted.
TEST(GameScene, AReturningPlayerAtLevelFiveIsShownLevelFiveBehindTheStartPage) {
    TempDir data;
    testing_support::WriteReturningPlayer(data.Path());
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "120", "--level", "5", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["activeScene"], "Game");
    EXPECT_EQ(summary["activePanel"], "PlayPanel");
    EXPECT_NE(run.err.find("[Game] level 5 started"), std::string::npos) << run.err;
    EXPECT_EQ(summary["throws"], 0);
}

// The empty data directory makes this a new player. Consent does not hold the level back: level 1
// is started in the log while GDPRPanel is still the active panel.
TEST(GameScene, ANewPlayerIsAskedForConsentOverTheFirstLevel) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "120", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["activeScene"], "Game");
    EXPECT_EQ(summary["activePanel"], "GDPRPanel");
    EXPECT_NE(run.err.find("[Game] level 1 started"), std::string::npos) << run.err;
}

}  // namespace
