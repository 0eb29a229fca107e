// The program over a copy of its assets with one edit (--assets): a broken entry the game can do
// without costs only itself; without content it needs, the game says so in one line and exits.

#include "Summary.h"
#include "support/BrokenAssets.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

struct Edit {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* verdict;   // the last line of stderr; empty: the game runs
};
void PrintTo(const Edit& e, std::ostream* out) { *out << e.name; }

class BrokenContent : public testing::TestWithParam<Edit> {};

TEST_P(BrokenContent, CostsOnlyItselfOrStopsTheGameWithOneLine) {
    const Edit& edit = GetParam();
    const testing_support::BrokenAssets assets(HS_ASSETS_DIR, edit.file, edit.from, edit.to);
    TempDir data;

    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "120", "--assets", assets.Path().string(),
                                 "--data-dir", data.Path().string()});
    std::size_t problems = 0;   // warnings and errors
    for (const char* level : {" W [", " E ["})
        for (std::size_t at = run.err.find(level); at != std::string::npos; at = run.err.find(level, at + 1)) ++problems;
    if (*edit.verdict) {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.out.empty()) << "no game, no summary: " << run.out;
        std::string last = run.err.substr(0, run.err.size() - 1);
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_EQ(last, std::string("hoopstreet: the game cannot run: ") + edit.verdict) << run.err;
    } else {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto summary = SummaryOf(run.out);
        ASSERT_TRUE(summary.is_object()) << run.out;
        EXPECT_EQ(summary["activeScene"], "Game");
        EXPECT_EQ(summary["activePanel"], "GDPRPanel") << "a new player's game starts as always";
    }
    EXPECT_NE(run.err.find(edit.file), std::string::npos) << "the broken file is named: " << run.err;
    EXPECT_GE(problems, 1u) << run.err;
    EXPECT_LE(problems, 3u) << "the fault, not a flood: " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, BrokenContent,
    testing::Values(Edit{"APanelsSyntaxError", "UI/Panels/WinPanel.json", "{", "{,", ""},
                    Edit{"ABallsUnknownRarity", "Balls/BallsCollectionConfig.json", "\"Rare\"", "\"Legendary\"", ""},
                    Edit{"AMatchWithoutPower", "Scenes/Game.json", "\"power\": 5.5", "\"power\": 0",
                         "the game scene (Scenes/Game) does not load"},
                    Edit{"ARingPointsSyntaxError", "Rings/RingPoint.json", "{", "{,",
                         "the ring point (Rings/RingPoint) does not load, so no street can be built"}),
    [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

}  // namespace
