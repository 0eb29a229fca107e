#include "Summary.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using app_testing::SummaryOf;
using testing_support::RunProcess;
using testing_support::TempDir;

TEST(CommandLine, HeadlessRunEndsWithTheSummaryLine) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "300", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["frames"], 300);
    // Costs depend on the machine, so only their presence and sign are checked, and for memory
    // that it is above zero.
    for (const char* key : {"meanFrameUs", "p99FrameUs", "maxFrameUs", "peakRssMb"}) {
        ASSERT_TRUE(summary.contains(key)) << key;
        EXPECT_GE(summary[key].get<double>(), 0.0) << key;
    }
    EXPECT_GT(summary["peakRssMb"].get<double>(), 0.0);
    EXPECT_EQ(summary["activePanel"], "GDPRPanel") << "a new player is asked for consent first";
    EXPECT_TRUE(std::filesystem::exists(data / "hoopstreet.log"));
}

TEST(CommandLine, HeadlessRunsRepeatExceptForTheirCosts) {
    TempDir data;
    // Both calls share one data directory, so the comparison also fails if the first run leaves
    // something behind that changes the summary of the second.
    auto deterministicPart = [&] {
        const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "50", "--seed", "9",
                                     "--data-dir", data.Path()});
        auto summary = SummaryOf(run.out);
        for (auto it = summary.begin(); it != summary.end();) {
            const std::string& key = it.key();
            const bool varies = key == "peakRssMb" || (key.size() > 2 && key.ends_with("Us"));
            // Erasing invalidates the iterator but returns the one after it, so the loop steps
            // forward by hand only when the key is kept.
            it = varies ? summary.erase(it) : std::next(it);
        }
        return summary;
    };
    EXPECT_EQ(deterministicPart(), deterministicPart());
}

TEST(CommandLine, HeadlessRunsBootThroughTheBootSceneIntoTheGameScene) {
    TempDir data;
    // After a single frame the boot scene must still be the active one; the longer run below shows
    // that it gives way to the game scene.
    const auto early = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "1", "--data-dir", data.Path()});
    ASSERT_EQ(early.exitCode, 0) << early.err;
    EXPECT_EQ(SummaryOf(early.out)["activeScene"], "Boot");

    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "300", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SummaryOf(run.out)["activeScene"], "Game");
    // Positions in the log stand for the order of events. Each is checked against npos first,
    // since a missing line would otherwise take part in the comparisons as a huge number.
    const auto booted = run.err.find("[Initialize] boot done");
    const auto gameLoaded = run.err.find("[Scenes] scene \"Game\" loaded");
    const auto bootClosed = run.err.find("[Scenes] scene \"Boot\" unloaded");
    ASSERT_NE(booted, std::string::npos) << run.err;
    ASSERT_NE(gameLoaded, std::string::npos) << run.err;
    ASSERT_NE(bootClosed, std::string::npos) << run.err;
    EXPECT_LT(booted, gameLoaded);
    // The game scene has to be loaded before the boot scene goes, so there is no moment without a
    // scene.
    EXPECT_LT(gameLoaded, bootClosed);
}

struct BadUsage {
    std::vector<std::string> args;
    // Text that the error line must contain, usually the option at fault.
    std::string mentions;
};

class CommandLineBadUsage : public testing::TestWithParam<BadUsage> {};

// Exactly one newline means one line of error, without a usage text after it. Standard output must
// stay empty, so a script that reads the summary gets nothing from a failed call.
TEST_P(CommandLineBadUsage, ExitsTwoWithOneLine) {
    std::vector<std::string> argv{HS_GAME_BINARY};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    const auto run = RunProcess(argv);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBadUsage,
    testing::Values(BadUsage{{"--frames", "x"}, "--frames"},
                    BadUsage{{"--frames", "0"}, "--frames"},
                    BadUsage{{"--frames"}, "--frames"},
                    BadUsage{{"--no-such-option"}, "--no-such-option"},
                    BadUsage{{"--fps", "0"}, "--fps"},
                    BadUsage{{"--seed", "-3"}, "--seed"},
                    BadUsage{{"--antialiasing", "maybe"}, "--antialiasing"},
                    BadUsage{{"--sound", "loud"}, "--sound"},
                    BadUsage{{"--music"}, "--music"},
                    BadUsage{{"--screenshot", "a.png"}, "--frames"},
                    BadUsage{{"--headless", "--frames", "3", "--screenshot", "a.png"}, "--headless"},
                    BadUsage{{"--headless", "--replay", "/nonexistent/replay.txt"}, "--replay"},
                    BadUsage{{"--headless", "--frames", "3", "--scene", "no-such-scene"}, "shapes, targets, widgets"},
                    BadUsage{{"--level", "0"}, "--level"},
                    BadUsage{{"--level", "100001"}, "--level"},
                    BadUsage{{"--level", "-4"}, "--level"},
                    BadUsage{{"--level", "3.5"}, "--level"}));

TEST(CommandLine, HelpAndVersionExitZero) {
    const auto help = RunProcess({HS_GAME_BINARY, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const auto version = RunProcess({HS_GAME_BINARY, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(version.out.rfind("hoopstreet ", 0), 0u) << version.out;
}

TEST(CommandLine, NoDisplaySuggestsHeadless) {
    TempDir data;
    // The second list changes the child's environment: -u removes a variable and NAME=value sets
    // one. Forcing the x11 driver keeps SDL from choosing another one that would work without a
    // display.
    const auto run = RunProcess({HS_GAME_BINARY, "--frames", "3", "--data-dir", data.Path()},
                                {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST(CommandLine, NoDataDirectoryIsAClearError) {
    // With no --data-dir and both variables removed, the game has nowhere to derive a directory
    // from. The message must name the option that solves it.
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "3"},
                                {"-u", "HOME", "-u", "XDG_DATA_HOME"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--data-dir"), std::string::npos) << run.err;
}

} // namespace
