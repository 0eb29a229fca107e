#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using testing_support::RunProcess;
using testing_support::TempDir;

const fs::path kSourceAssets = fs::path(HS_SOURCE_DIR) / "assets";

nlohmann::json Summary(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return last.starts_with("summary ") ? nlohmann::json::parse(last.substr(8)) : nlohmann::json();
}

// The game's program outside any tree: linked (or copied) into `dir`, where it has no
// ../share/hoopstreet and is no program of the build tree.
fs::path LooseGame(const TempDir& dir) {
    fs::create_directories(dir / "loose");
    const fs::path program = dir / "loose" / "hoopstreet";
    std::error_code linked;
    fs::create_hard_link(HS_GAME_BINARY, program, linked);
    if (linked) fs::copy_file(HS_GAME_BINARY, program);
    return program;
}

TEST(GameAssets, AProgramOfTheBuildTreePlaysTheSourceTreesAssets) {
    TempDir data, elsewhere;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "1", "--data-dir", data.Path().string()},
                                {"-C", elsewhere.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Summary(run.out)["assetsDir"], kSourceAssets.string());
}

TEST(GameAssets, AProgramOutsideAnyTreeRefusesTheAssetsOfItsWorkingDirectory) {
    TempDir root, data;
    const fs::path program = LooseGame(root);
    // A working directory holding both kinds of folder the rule knows.
    const fs::path work = root / "work";
    fs::create_directories(work / "share");
    fs::create_directory_symlink(kSourceAssets, work / "assets");
    fs::create_directory_symlink(kSourceAssets, work / "share" / "hoopstreet");
    const auto run = RunProcess({program.string(), "--headless", "--frames", "1", "--data-dir", data.Path().string()},
                                {"-C", work.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("pass --assets DIR"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST(GameAssets, AssetsOptionRunsAnyProgramOnTheGivenFolder) {
    TempDir root, data;
    const auto run = RunProcess({LooseGame(root).string(), "--headless", "--frames", "1", "--data-dir",
                                 data.Path().string(), "--assets", kSourceAssets.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Summary(run.out)["assetsDir"], kSourceAssets.string());
}

TEST(GameAssets, AssetsOptionNamingNoFolderIsBadUsage) {
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--assets", "/nonexistent/assets"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--assets"), std::string::npos) << run.err;
}

} // namespace
