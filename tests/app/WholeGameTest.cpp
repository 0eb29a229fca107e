// What the whole game promises, played by the bot through the pointer as a player would: it wins
// levels at a fair rate over several seeds and saves where it got to; the hoop scene's throws
// come true as predicted; moving hoops are met and won. Means over seeds where one seed's
// game is chaotic.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"
#include "Summary.h"

namespace {

using app_testing::SavedCurrentLevel;
using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

struct SeedRun {
    nlohmann::json summary;
    std::int32_t savedLevel = 0;
};

// Runs the game with `arguments` once per seed, side by side.
std::vector<SeedRun> RunSeeds(const std::vector<std::string>& arguments, int firstSeed, int lastSeed,
                          const std::string& remoteSettings = {}) {
    std::vector<std::future<SeedRun>> runs;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        runs.push_back(std::async(std::launch::async, [=] {
            TempDir data;
            std::vector<std::string> argv{HS_GAME_BINARY, "--headless", "--seed", std::to_string(seed), "--data-dir",
                                          data.Path().string()};
            argv.insert(argv.end(), arguments.begin(), arguments.end());
            if (!remoteSettings.empty()) {
                std::ofstream(data / "remote.json") << remoteSettings;
                argv.insert(argv.end(), {"--remote-settings", (data / "remote.json").string()});
            }
            const auto result = RunProcess(argv);
            SeedRun run;
            if (result.exitCode == 0) run.summary = SummaryOf(result.out);
            run.savedLevel = SavedCurrentLevel(data / "SaveDataV3.bin");
            return run;
        }));
    }
    std::vector<SeedRun> done;
    for (auto& run : runs) done.push_back(run.get());
    return done;
}

TEST(WholeGame, OverEightSeedsTheBotWinsAtLeastFiveLevelsPerFiveHundredSecondsOfPlayAndSavesWhereItGot) {
    const std::vector<SeedRun> runs = RunSeeds({"--autoplay", "--frames", "30000"}, 1, 8);
    double rates = 0.0;
    for (const SeedRun& run : runs) {
        ASSERT_TRUE(run.summary.is_object()) << "a run failed";
        const double play = run.summary["playSeconds"];
        ASSERT_GT(play, 0.0) << run.summary.dump();
        EXPECT_LT(play, 500.0) << "30,000 frames are 500 s, some of them on panels";
        rates += run.summary["levelsWon"].get<double>() * 500.0 / play;
        EXPECT_EQ(run.summary["levelEnd"], run.savedLevel) << run.summary.dump();
        EXPECT_EQ(run.summary["predictionMatches"], run.summary["predicted"]) << run.summary.dump();
    }
    EXPECT_GE(rates / static_cast<double>(runs.size()), 5.0);
}

TEST(WholeGame, InTheHoopSceneEverySettledThrowIsPredictedRightWithSeveralGradesAndSomeMisses) {
    const std::vector<SeedRun> runs = RunSeeds({"--scene", "hoop", "--autoplay", "--frames", "6000"}, 1, 3);
    for (const SeedRun& run : runs) {
        ASSERT_TRUE(run.summary.is_object()) << "a run failed";
        const nlohmann::json& s = run.summary;
        EXPECT_EQ(s["predictionMatches"], s["predicted"]) << s.dump();
        EXPECT_GE(s["predicted"].get<int>(), s["throws"].get<int>() - 1) << "only the last throw may still fly";
        int grades = 0;
        for (const char* grade : {"perfect", "bouncing", "lucky"}) grades += s[grade].get<int>() > 0;
        EXPECT_GE(grades, 2) << s.dump();
        EXPECT_GT(s["misses"], 0) << s.dump();
    }
    // One seed twice: the same game, timing aside.
    const std::vector<SeedRun> again = RunSeeds({"--scene", "hoop", "--autoplay", "--frames", "6000"}, 1, 1);
    nlohmann::json first = runs.front().summary, second = again.front().summary;
    for (const char* timing : {"meanFrameUs", "p99FrameUs", "maxFrameUs", "meanAimFrameUs", "peakRssMb", "assetsDir"}) {
        first.erase(timing);
        second.erase(timing);
    }
    EXPECT_EQ(first, second);
}

TEST(WholeGame, FromLevelTwentyWithFlatTargetsTheBotMeetsMovingHoopsAndWinsLevels) {
    const std::string flat = R"({"RandomLevelConfigFirstTargetScore": 6, "RandomLevelConfigScoringCoeff": 0,
                                 "RandomLevelConfigScoringDeltaCoeff": 0})";
    const std::vector<SeedRun> runs = RunSeeds({"--autoplay", "--frames", "30000", "--level", "20"}, 7, 8, flat);
    for (const SeedRun& run : runs) {
        ASSERT_TRUE(run.summary.is_object()) << "a run failed";
        EXPECT_EQ(run.summary["levelStart"], 20);
        EXPECT_GT(run.summary["mutatedThrows"], 10) << run.summary.dump();
        EXPECT_GE(run.summary["levelsWon"], 3) << run.summary.dump();
        EXPECT_EQ(run.summary["levelEnd"], run.savedLevel);
    }
}

}  // namespace
