/*
 * Runs the built profile tool as a separate process and checks its exit codes, output and memory
 * use. Ordinary runs go through RunProcess, while runs on hostile or huge files go through
 * RunMeasured, which also reports the child's peak memory. Input files are written to a temporary
 * folder first and passed by path. The tests hold the tool to 0 for success, 1 for a file it
 * cannot accept or open and 2 for bad usage, with one line on stderr for each failure.
 */
#include "profile/HostileInputs.h"
#include "profile/TextForm.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace profile_testing;
using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

// Binary mode keeps the bytes exactly as given, and the stream closes on return, so the tool sees
// the whole file.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct MeasuredRun {
    // Stays -1 when the child could not be started or did not exit by itself, so it never matches
    // an exit code the tests expect.
    int exitCode = -1;
    double peakRssMb = 0;
    std::string err;
};

// Runs the tool as a direct child and takes that child's own peak resident memory from wait4.
MeasuredRun RunMeasured(const std::vector<std::string>& args, const TempDir& scratch) {
    std::vector<std::string> argv{HS_PROFILE_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken only after argv is complete, because growing the vector could move
    // its strings and leave earlier pointers dangling. The list ends in a null pointer, as
    // posix_spawn requires.
    std::vector<char*> pointers;
    for (auto& word : argv) pointers.push_back(word.data());
    pointers.push_back(nullptr);

    const std::string errPath = (scratch / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Stderr goes to a file, so the child cannot block on a full pipe while wait4 waits for it.
    // O_TRUNC clears the text of the previous run when several runs share one scratch folder.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    MeasuredRun run;
    // Without a child there is nothing to wait for, so the default result goes back with exit code
    // -1.
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // WEXITSTATUS has a meaning only after a normal exit. A child killed by a signal reports -1,
    // so a crash cannot pass for a refusal with exit code 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;   // KiB on Linux
    run.err = ReadWhole(errPath);
    return run;
}

TEST(ProfileTool, ShowPrintsTheProfileOneFieldPerLine) {
    TempDir dir;
    const auto played = profile::MakePlayedProfile(5);
    WriteFile(dir / "SaveDataV3.bin", profile::Serialize(played));
    const auto run = RunProcess({HS_PROFILE_TOOL, "show", (dir / "SaveDataV3.bin").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, profile::ToIndentedText(played) + "\n");
    // The comparison above uses the same formatter on both sides. This literal pins the layout
    // itself: the nesting and two spaces of indentation per level.
    EXPECT_NE(run.out.find("\n    ActiveDeck: Deck(\n      Cards: [\n        BallCard(\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(ProfileTool, CheckAcceptsAProfileAndNotesBytesAfterIt) {
    TempDir dir;
    Bytes bytes = PlayedProfileBytes(100);
    WriteFile(dir / "played.bin", bytes);
    const auto clean = RunProcess({HS_PROFILE_TOOL, "check", (dir / "played.bin").string()});
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_NE(clean.out.find("a profile of " + std::to_string(bytes.size()) + " bytes\n"), std::string::npos)
        << clean.out;

    // Three extra bytes after a complete profile must not turn acceptance into an error, but the
    // tool has to report their number.
    bytes.insert(bytes.end(), {1, 2, 3});
    WriteFile(dir / "trailing.bin", bytes);
    const auto trailing = RunProcess({HS_PROFILE_TOOL, "check", (dir / "trailing.bin").string()});
    EXPECT_EQ(trailing.exitCode, 0) << trailing.err;
    EXPECT_NE(trailing.out.find("3 bytes after its end"), std::string::npos) << trailing.out;
}

struct Rejection {
    std::string name;
    std::string mentions;
};

// Every hostile case is refused in one line that names the trouble, and with little memory:
// the 2 GiB string, the 2^30-element lists and the 100,000 nested records included.
TEST(ProfileTool, CheckRefusesHostileFilesInOneLineWithLittleMemory) {
    // Maps each kind of failure to the word its error line must contain. Outcome::Reads has no
    // entry because such cases leave the loop before the lookup; any other outcome absent from the
    // map would make at() throw.
    const std::map<Outcome, std::string> mentions{{Outcome::EndOfData, "truncated"},
                                                   {Outcome::InvalidData, "INVALID_DATA"},
                                                   {Outcome::NegativeSize, "NEGATIVE_SIZE"},
                                                   {Outcome::SizeLimit, "SIZE_LIMIT"},
                                                   {Outcome::DepthLimit, "DEPTH_LIMIT"}};
    TempDir dir;
    for (const auto& hostile : HostileCases()) {
        const auto path = dir / hostile.name;
        WriteFile(path, hostile.bytes);
        const auto run = RunMeasured({"check", path.string()}, dir);
        if (hostile.outcome == Outcome::Reads) {
            EXPECT_EQ(run.exitCode, 0) << hostile.name << ": " << run.err;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << hostile.name;
        // Counting line breaks checks both that the message ends its line and that it has no
        // second one.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << hostile.name << ": " << run.err;
        EXPECT_NE(run.err.find(mentions.at(hostile.outcome)), std::string::npos) << hostile.name << ": " << run.err;
        // The limit is in MiB: a peak of 65536 KiB would give exactly 64.0 and fail.
        EXPECT_LT(run.peakRssMb, 64.0) << hostile.name;
    }
}

TEST(ProfileTool, AFileFarOverTheLimitIsRefusedWithoutReadingItAll) {
    TempDir dir;
    const auto path = dir / "huge.bin";
    {
        std::ofstream out(path, std::ios::binary);
        // Seeking past the end and writing one byte makes the file 536870913 bytes long. The inner
        // scope closes the stream before the tool runs.
        out.seekp(512LL * 1024 * 1024);   // sparse: 512 MiB that take no disk
        out.put(0);
    }
    const auto run = RunMeasured({"check", path.string()}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("SIZE_LIMIT"), std::string::npos) << run.err;
    EXPECT_LT(run.peakRssMb, 64.0);
}

TEST(ProfileTool, AMissingFileIsAOneLineError) {
    TempDir dir;
    const auto run = RunProcess({HS_PROFILE_TOOL, "show", (dir / "none.bin").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The bad calls are no command at all, a command without its file, a command with two files and an
// unknown command. Each must exit with 2, which keeps usage errors apart from the 1 of a refused
// file. Help is no error, so its text is looked for on stdout.
TEST(ProfileTool, BadUsageExitsTwoAndHelpExitsZero) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"show"}, {"check", "a", "b"}, {"frobnicate", "x"}}) {
        std::vector<std::string> argv{HS_PROFILE_TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = RunProcess(argv);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    const auto help = RunProcess({HS_PROFILE_TOOL, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("show"), std::string::npos);
    EXPECT_NE(help.out.find("check"), std::string::npos);
}

} // namespace
