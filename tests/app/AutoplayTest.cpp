// The throwing bot plays the hoop scene through the pointer input: every throw is predicted, the
// predictions come true, and a run repeats exactly.

#include <gtest/gtest.h>

#include <string>

#include "support/Process.h"
#include "support/TempDir.h"
#include "Summary.h"

namespace {

using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

nlohmann::json Autoplay(const std::string& frames) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "hoop", "--autoplay", "--frames", frames,
                                 "--seed", "1", "--data-dir", data.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json summary = SummaryOf(run.out);
    EXPECT_TRUE(summary.is_object()) << run.out;
    return summary;
}

TEST(Autoplay, TheBotScoresSeveralGradesMissesSometimesAndThePredictionsComeTrue) {
    const nlohmann::json summary = Autoplay("3000");
    ASSERT_TRUE(summary.is_object());
    const int grades = (summary["perfect"] > 0) + (summary["bouncing"] > 0) + (summary["lucky"] > 0);
    EXPECT_GE(grades, 2) << summary.dump();
    EXPECT_GT(summary["misses"], 0) << summary.dump();
    const double predicted = summary["predicted"];
    ASSERT_GE(predicted, 10) << summary.dump();
    EXPECT_GE(summary["predictionMatches"].get<double>() / predicted, 0.995) << summary.dump();
    EXPECT_GT(summary["meanAimFrameUs"], 0.0);
}

TEST(Autoplay, TheSameCommandGivesTheSameSummary) {
    nlohmann::json first = Autoplay("1500");
    nlohmann::json second = Autoplay("1500");
    for (const char* timing : {"meanFrameUs", "p99FrameUs", "maxFrameUs", "meanAimFrameUs", "peakRssMb"}) {
        first.erase(timing);
        second.erase(timing);
    }
    EXPECT_EQ(first, second);
    EXPECT_GT(first["throws"], 0);
}

TEST(Autoplay, ABotSkillOutsideZeroToOneIsBadUsage) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--scene", "hoop", "--autoplay", "--bot-skill", "1.5",
                                 "--frames", "5", "--data-dir", data.Path()});
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
