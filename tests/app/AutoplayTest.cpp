// The bot plays through the pointer input: in the hoop scene every throw is predicted, the
// predictions come true and a run repeats exactly; in the game it plays level after level from
// the consent page on, and the summary tells the level as the save file keeps it.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "profile/Serialization.h"
#include "profile/Records.h"

#include "support/Process.h"
#include "support/TempDir.h"
#include "Summary.h"

namespace {

using app_testing::SavedCurrentLevel;
using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

// Each call gets a fresh data directory and the same seed, so two calls differ only in their frame
// count. The checks here are EXPECT because ASSERT cannot be used in a function that returns a
// value; a caller that needs an object checks again.
nlohmann::json Autoplay(const std::string& frames) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "hoop", "--autoplay", "--frames", frames,
                                 "--seed", "1", "--data-dir", data.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json summary = SummaryOf(run.out);
    EXPECT_TRUE(summary.is_object()) << run.out;
    return summary;
}

TEST(Autoplay, TheBotScoresEveryGradeMissesSometimesAndThePredictionsComeTrue) {
    const nlohmann::json summary = Autoplay("3000");
    ASSERT_TRUE(summary.is_object());
    for (const char* grade : {"perfect", "bouncing", "lucky"}) EXPECT_GT(summary[grade], 0) << grade << " in " << summary.dump();
    EXPECT_LT(summary["lucky"].get<double>(), 0.25 * summary["goals"].get<double>()) << "lucky stays rare";
    EXPECT_GT(summary["misses"], 0) << summary.dump();
    const double predicted = summary["predicted"];
    // The minimum also keeps the division below away from zero and stops a run with hardly any
    // predictions from passing.
    ASSERT_GE(predicted, 10) << summary.dump();
    // With fewer than 200 predictions a single wrong one fails: 198 of 199 is about 0.99497.
    EXPECT_GE(summary["predictionMatches"].get<double>() / predicted, 0.995) << summary.dump();
    EXPECT_GT(summary["meanAimFrameUs"], 0.0);
}

TEST(Autoplay, TheSameCommandGivesTheSameSummary) {
    nlohmann::json first = Autoplay("1500");
    nlohmann::json second = Autoplay("1500");
    // Times and memory are measured on the machine and differ from run to run, so they are dropped
    // before the comparison.
    for (const char* timing : {"meanFrameUs", "p99FrameUs", "maxFrameUs", "meanAimFrameUs", "peakRssMb"}) {
        first.erase(timing);
        second.erase(timing);
    }
    EXPECT_EQ(first, second);
    // Two runs in which nothing happened would be equal too.
    EXPECT_GT(first["throws"], 0);
}

// The profile in a save file.
profile::Profile SavedProfile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return profile::DeSerialize<profile::Profile>(bytes);
}

// A new player's first 6000 frames of the game, the bot playing, in `data`.
testing_support::ProcessResult PlayNewPlayersGame(const TempDir& data) {
    return RunProcess({HS_GAME_BINARY, "--headless", "--autoplay", "--frames", "6000", "--seed", "7", "--data-dir",
                       data.Path()});
}

TEST(Autoplay, TheBotPlaysANewPlayersGameFromConsentToWonLevelsAndTellsTheSavedLevel) {
    TempDir data;
    const auto run = PlayNewPlayersGame(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_NE(run.err.find("[GDPRPanel] consent accepted"), std::string::npos);
    EXPECT_EQ(summary["levelStart"], 1) << summary.dump();
    EXPECT_GE(summary["levelsWon"], 1) << summary.dump();
    EXPECT_EQ(summary["levelEnd"], SavedProfile(data / "SaveDataV3.bin").currentLevel) << summary.dump();
    EXPECT_GT(summary["levelEnd"], summary["levelStart"]) << summary.dump();
}

TEST(Autoplay, TheBotsNewGameSetsTheMusicToHalfWhichTheNextRunKeepsAndEachVideoHoldsTheSound) {
    TempDir data;
    const auto run = PlayNewPlayersGame(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    for (const char* press : {"presses SettingsPanel on PlayPanel", "presses _sliderMusic on SettingsPanel",
                              "presses _toggleSound on SettingsPanel", "presses _closeButton on SettingsPanel"})
        EXPECT_NE(run.err.find(press), std::string::npos) << press;
    EXPECT_EQ(summary["musicVolume"], 0.5) << summary.dump();
    EXPECT_EQ(summary["soundVolume"], 0.8);
    EXPECT_EQ(summary["audioDriver"], "") << "headless runs play on the recording stand-in";
    EXPECT_GT(summary["throws"], 0);
    EXPECT_GE(summary["sounds"], summary["throws"]) << "every throw at least is heard";
    EXPECT_GE(summary["soundsMuted"], 1) << "the click of switching the sound back on, asked while it was off";
    const auto preferences = nlohmann::json::parse(testing_support::ReadWhole(data / "Preferences.json"));
    EXPECT_EQ(preferences["musicVolume"], 0.5);
    EXPECT_TRUE(SavedProfile(data / "SaveDataV3.bin").settings.isSFXOn) << "switched off and on again";

    // A video the bot watches holds the sound from its showing to its close.
    const auto shown = run.err.find("[HouseAds] showing an ad");
    ASSERT_NE(shown, std::string::npos) << "the run watches a video";
    const auto paused = run.err.find("[Audio] paused", shown);
    const auto closed = run.err.find("[HouseAds] the ad for", shown);
    const auto again = run.err.find("[Audio] playing again", shown);
    EXPECT_LT(paused, closed);
    EXPECT_LT(closed, again);
    EXPECT_NE(again, std::string::npos);

    const auto next = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "5", "--data-dir", data.Path()});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(SummaryOf(next.out)["musicVolume"], 0.5);
}

TEST(Autoplay, TheMatchKeysAreInEveryHeadlessRunAndZeroWithoutAMatch) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "shapes", "--autoplay", "--frames", "5",
                                 "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    for (const char* key :
         {"levelStart", "levelEnd", "levelsWon", "restarts", "continues", "skips", "throws", "mutatedThrows", "sounds",
          "soundsMuted"})
        EXPECT_EQ(summary.value(key, -1), 0) << key << " in " << summary.dump();
}

TEST(Autoplay, ABotSkillOutsideZeroToOneIsBadUsage) {
    TempDir data;
    // 1.5 is a well-formed number, so this covers the range check and not the parsing.
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "hoop", "--autoplay", "--bot-skill", "1.5",
                                 "--frames", "5", "--data-dir", data.Path()});
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
