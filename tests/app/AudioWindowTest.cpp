// The game's sound as a player would hear it: windowed runs under a virtual X server whose
// sound device is SDL's disk driver, which writes every sample it plays to a file in real time,
// from the moment the device opens. A second of the file is a second of the run.

#include "Summary.h"
#include "support/PcmLevels.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app_testing::SummaryOf;
using testing_support::kPcmRate;
using testing_support::PeakDbOf;
using testing_support::RmsDbOf;
using testing_support::RunProcess;
using testing_support::TempDir;

// Seconds since midnight of the first log line holding `text` ("2027-01-05 01:32:40.912 I ...").
std::optional<double> LoggedAt(const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(text) == std::string::npos || line.size() < 23) continue;
        const int hours = std::stoi(line.substr(11, 2));
        const int minutes = std::stoi(line.substr(14, 2));
        const double seconds = std::stod(line.substr(17, 6));
        return hours * 3600.0 + minutes * 60.0 + seconds;
    }
    return std::nullopt;
}

struct WindowedRun {
    testing_support::ProcessResult process;
    nlohmann::json summary;
    std::vector<std::int16_t> heard;   // what the device played, from its opening on
};

// The game in a window for `frames` frames with `options`, its sound going to a file.
WindowedRun RunWithDiskSound(const TempDir& dir, std::vector<std::string> options, int frames) {
    const std::string sound = (dir / "heard.raw").string();
    std::vector<std::string> argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", HS_GAME_BINARY, "--frames",
                                     std::to_string(frames), "--data-dir", (dir / "data").string()};
    argv.insert(argv.end(), options.begin(), options.end());
    WindowedRun run;
    run.process = RunProcess(argv, {"MESA_SHADER_CACHE_DISABLE=true", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound});
    EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
    run.summary = SummaryOf(run.process.out);
    EXPECT_TRUE(run.summary.is_object()) << run.process.out;
    EXPECT_NE(run.process.err.find("[Audio] opened disk: 48000 Hz, 2 channels"), std::string::npos) << run.process.err;
    run.heard = testing_support::ReadPcmFile(sound);
    return run;
}

// The bot's first throw in the hoop scene, at full skill so that it scores, recorded headless as
// pointer samples.
std::string RecordFirstScoringThrow(const TempDir& dir) {
    const std::string record = (dir / "throw.txt").string();
    const auto bot = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "hoop", "--autoplay", "--bot-skill", "1", "--seed", "1",
                                 "--frames", "200", "--record", record, "--data-dir", (dir / "bot").string()});
    EXPECT_EQ(bot.exitCode, 0) << bot.err;
    const nlohmann::json summary = SummaryOf(bot.out);
    EXPECT_EQ(summary.value("throws", -1), 1) << bot.out;
    EXPECT_EQ(summary.value("goals", -1), 1) << "the throw scores";
    return record;
}

TEST(AudioWindow, AReplayedGoalIsHeardInTheSecondAfterItScores) {
    TempDir dir;
    const std::string record = RecordFirstScoringThrow(dir);
    // At 60 frames a second the ball goes in near frame 105 (the cinematic slows its flight down):
    // the run ends a second after. A slower machine gets there in fewer frames of more time each.
    const WindowedRun run = RunWithDiskSound(dir, {"--scene", "hoop", "--replay", record, "--music", "off"}, 170);
    EXPECT_EQ(run.summary.value("audioDriver", ""), "disk");
    EXPECT_EQ(run.summary.value("goals", -1), 1) << run.process.err;
    EXPECT_GE(run.summary.value("sounds", -1), 3) << "the throw, the swish and the grade at least";
    const auto opened = LoggedAt(run.process.err, "[Audio] opened disk");
    const auto goal = LoggedAt(run.process.err, "[Game] goal at ring point");
    ASSERT_TRUE(opened && goal) << run.process.err;
    const auto scoredAt = static_cast<std::size_t>((*goal - *opened) * kPcmRate);
    ASSERT_GT(run.heard.size() / 2, scoredAt) << "the device played until after the goal";
    EXPECT_GT(PeakDbOf(run.heard, scoredAt, kPcmRate), -30.0f) << "nothing heard in the second after the goal";
    EXPECT_EQ(PeakDbOf(run.heard, 0, kPcmRate / 5), -std::numeric_limits<float>::infinity())
        << "and nothing before the throw: the music is off";
}

TEST(AudioWindow, WithSoundAndMusicOffTheRunIsSilentAndTheSoundsAskedForAreCountedAsMuted) {
    TempDir dir;
    const std::string record = RecordFirstScoringThrow(dir);
    const WindowedRun run =
        RunWithDiskSound(dir, {"--scene", "hoop", "--replay", record, "--sound", "off", "--music", "off"}, 130);
    EXPECT_EQ(run.summary.value("goals", -1), 1) << run.process.err;
    EXPECT_EQ(run.summary.value("sounds", -1), 0);
    EXPECT_GE(run.summary.value("soundsMuted", -1), 1);
    ASSERT_GT(run.heard.size() / 2, static_cast<std::size_t>(kPcmRate)) << "the device ran a second at least";
    EXPECT_EQ(PeakDbOf(run.heard), -std::numeric_limits<float>::infinity()) << "every sample silent";
}

TEST(AudioWindow, TheMusicPlaysFromTheStartOfTheRunWithoutAGap) {
    TempDir dir;
    const WindowedRun run = RunWithDiskSound(dir, {"--scene", "hoop", "--sound", "off"}, 110);
    EXPECT_EQ(run.summary.value("sounds", -1), 0);
    const std::size_t from = kPcmRate * 12 / 10;   // 1.2 s after the device opened
    const std::size_t window = kPcmRate / 10;
    const std::size_t frames = run.heard.size() / 2;
    ASSERT_GT(frames, from + 5 * window) << "the device ran for a while after 1.2 s";
    for (std::size_t at = from; at + window <= frames; at += window)
        ASSERT_GT(RmsDbOf(run.heard, at, window), -55.0f) << "no music at " << at / double(kPcmRate) << " s";
}

} // namespace
