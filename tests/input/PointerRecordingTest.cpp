/*
 * Checks the text form of recorded pointer samples, one line each with a frame number, an action
 * and a position, in both directions. Single lines are formatted and parsed back, whole texts are
 * parsed with bad lines left out and frames put in order, and a replay hands the samples out frame
 * by frame. The last tests go through real files, from recorder to replay, and cover paths that
 * cannot be opened.
 */
#include "engine/input/PointerRecording.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using engine::PointerAction;
using engine::RecordedSample;

TEST(PointerRecording, ASampleReadsBackFromItsLine) {
    const std::vector<RecordedSample> samples{{1, {PointerAction::Down, {640, 360}}},
                                              {2, {PointerAction::Move, {641.25f, 359.5f}}},
                                              {12, {PointerAction::Up, {0.1f, 719.9f}}}};
    for (const RecordedSample& sample : samples) {
        // The comparison is exact, so values such as 0.1 and 719.9 need enough digits in the text
        // to give the same float again.
        const std::string line = engine::FormatRecordedSample(sample);
        EXPECT_EQ(engine::ParseRecordedSample(line), sample) << line;
    }
    EXPECT_EQ(engine::FormatRecordedSample(samples[0]), "1 down 640 360");
}

TEST(PointerRecording, BadLinesAreSkippedWithOneLogLineNamingTheLine) {
    testing_support::LogCapture log;
    const std::string text =
        "# a comment\n"
        "1 down 10 20\n"
        "\n"
        "x down 1 2\n"          // line 4: not a frame
        "3 jump 1 2\n"          // 5: not an action
        "3 down 1\n"            // 6: too few words
        "3 down 1 2 3\n"        // 7: too many
        "0 down 1 2\n"          // 8: frames start at 1
        "3 move nan 2\n"        // 9: not a position
        "3 move 1e999 2\n"      // 10: out of range
        "  2 up 10 20  \r\n";  // 11: fine, with spaces and a CR
    const auto samples = engine::ParseRecording(text, "shot.txt");
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0], (RecordedSample{1, {PointerAction::Down, {10, 20}}}));
    EXPECT_EQ(samples[1], (RecordedSample{2, {PointerAction::Up, {10, 20}}}));
    // Seven lines are reported, 4 to 10; the comment and the blank line are skipped without a
    // word.
    EXPECT_EQ(log.Count("[Replay]"), 7u) << log.Text();
    for (int line = 4; line <= 10; ++line) EXPECT_EQ(log.Count("shot.txt:" + std::to_string(line) + ":"), 1u) << line;
}

TEST(PointerRecording, SamplesAreOrderedByFrameKeepingTheOrderWithinAFrame) {
    // Each x is its line's place in the text, so 2, 4, 1, 3 shows frame 2 moved ahead of frame 5
    // with neither pair swapped.
    const auto samples = engine::ParseRecording("5 down 1 1\n2 move 2 2\n5 up 3 3\n2 move 4 4\n", "t");
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0].sample.position.x, 2);
    EXPECT_EQ(samples[1].sample.position.x, 4);
    EXPECT_EQ(samples[2].sample.position.x, 1);
    EXPECT_EQ(samples[3].sample.position.x, 3);
}

TEST(PointerRecording, AReplayHandsOutEachFramesSamplesOnce) {
    engine::PointerReplay replay(engine::ParseRecording("2 down 1 1\n2 move 2 2\n4 up 3 3\n6 down 9 9\n", "t"));
    // The vector is never cleared and TakeFrame appends to it, so the sizes below are running
    // totals: 0, 2, 2, 2, 3.
    std::vector<engine::PointerSample> taken;
    replay.TakeFrame(1, taken);
    EXPECT_TRUE(taken.empty());
    replay.TakeFrame(2, taken);
    EXPECT_EQ(taken.size(), 2u);
    replay.TakeFrame(2, taken);
    EXPECT_EQ(taken.size(), 2u);
    replay.TakeFrame(5, taken);   // frame 4 was skipped over: its sample is gone
    EXPECT_EQ(taken.size(), 2u);
    replay.TakeFrame(6, taken);
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_TRUE(replay.Finished());
}

TEST(PointerRecording, WhatARecorderWritesAReplayReadsBack) {
    testing_support::TempDir dir;
    const auto path = dir / "run.txt";
    const std::vector<RecordedSample> samples{{1, {PointerAction::Move, {3.5f, 4}}},
                                              {1, {PointerAction::Down, {3.5f, 4}}},
                                              {9, {PointerAction::Up, {100, 200.75f}}}};
    {
        // The block ends the recorder's life before the file is read back, so the result does not
        // hang on when Write reaches the disk.
        std::string error;
        auto recorder = engine::PointerRecorder::Open(path, error);
        ASSERT_TRUE(recorder) << error;
        for (const auto& sample : samples) recorder->Write(sample);
    }
    auto replay = engine::PointerReplay::Load(path);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Count(), samples.size());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(engine::ParseRecording(text.str(), "run.txt"), samples);
}

TEST(PointerRecording, AMissingFileIsALogLineNotACrash) {
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::PointerReplay::Load("/nonexistent/replay.txt"));
    EXPECT_EQ(log.Count("cannot read"), 1u);
    std::string error;
    // The folder does not exist, so the file cannot be created. Load reports its failure in the
    // log, while Open hands the reason back through `error`.
    EXPECT_FALSE(engine::PointerRecorder::Open("/nonexistent/dir/record.txt", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

} // namespace
