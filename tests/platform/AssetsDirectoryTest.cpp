#include "platform/AssetsDirectory.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

// Where the lookup's paths point, each relative to a scratch root; every folder listed in
// `folders` exists, and the program's file is there too.
struct AssetsCase {
    std::string name;
    std::vector<std::string> folders;
    std::string program;                 // "" for a program that cannot tell where it is
    std::optional<std::string> option;   // --assets, relative to the working directory
    std::string workingDirectory;
    std::optional<std::string> found;    // the directory expected; none: an error
};

std::ostream& operator<<(std::ostream& out, const AssetsCase& c) { return out << c.name; }

// The process's working directory for one case, put back afterwards.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& dir) : _old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(_old); }

private:
    std::filesystem::path _old;
};

class AssetsDirectoryRule : public testing::TestWithParam<AssetsCase> {};

TEST_P(AssetsDirectoryRule, FindsTheAssetsOrSaysWhyNot) {
    const AssetsCase& c = GetParam();
    TempDir root;
    for (const std::string& folder : c.folders) std::filesystem::create_directories(root / folder);
    if (!c.program.empty()) {
        std::filesystem::create_directories((root / c.program).parent_path());
        std::ofstream(root / c.program) << "a program";
    }
    std::filesystem::create_directories(root / c.workingDirectory);
    ScopedWorkingDirectory cwd(root / c.workingDirectory);

    platform::AssetsLookup lookup;
    if (c.option) lookup.option = *c.option;
    lookup.program = c.program.empty() ? std::filesystem::path() : root / c.program;
    lookup.buildPrograms = root / "build/bin";
    lookup.sourceAssets = root / "source/assets";
    const auto result = platform::ResolveAssetsDirectory(lookup);

    if (c.found) {
        ASSERT_TRUE(result.path) << result.error;
        EXPECT_EQ(*result.path, root / *c.found);
        EXPECT_FALSE(result.source.empty());
    } else {
        EXPECT_FALSE(result.path) << *result.path;
        EXPECT_NE(result.error.find("--assets"), std::string::npos) << result.error;
    }
}

// Every tree holds a working directory with the folders a careless rule would take.
const std::vector<std::string> kDecoys{"work/assets", "work/share/hoopstreet"};

std::vector<std::string> With(std::vector<std::string> folders) {
    folders.insert(folders.end(), kDecoys.begin(), kDecoys.end());
    return folders;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsDirectoryRule,
    testing::Values(
        AssetsCase{"AssetsOptionWinsOverAnInstalledTree", With({"mine", "usr/share/hoopstreet", "source/assets"}),
                   "usr/bin/hoopstreet", "../mine", "work", "mine"},
        AssetsCase{"AssetsOptionThatIsNoDirectoryIsAnError", With({"usr/share/hoopstreet"}), "usr/bin/hoopstreet",
                   "../missing", "work", std::nullopt},
        AssetsCase{"AnInstalledTree", With({"usr/share/hoopstreet", "source/assets"}), "usr/bin/hoopstreet",
                   std::nullopt, "work", "usr/share/hoopstreet"},
        AssetsCase{"AMovedTree", With({"copy/of/tree/share/hoopstreet"}), "copy/of/tree/bin/hoopstreet",
                   std::nullopt, "work", "copy/of/tree/share/hoopstreet"},
        AssetsCase{"ABuildTreeProgram", With({"source/assets"}), "build/bin/hoopstreet", std::nullopt, "work",
                   "source/assets"},
        AssetsCase{"ABuildTreeProgramFromItsOwnFolder", With({"source/assets"}), "build/bin/hoopstreet",
                   std::nullopt, "build/bin", "source/assets"},
        AssetsCase{"AProgramOutsideBothTakesNothingFromTheWorkingDirectory", With({"source/assets"}),
                   "loose/hoopstreet", std::nullopt, "work", std::nullopt},
        AssetsCase{"AProgramThatCannotTellWhereItIsTakesNothingFromTheWorkingDirectory",
                   With({"source/assets"}), "", std::nullopt, "work", std::nullopt}),
    [](const testing::TestParamInfo<AssetsCase>& info) { return info.param.name; });

TEST(AssetsDirectoryRule, TheRunningTestProgramIsNoBuildTreeProgram) {
    // Test programs sit in build/tests, not beside the game in build/bin: they get no fallback.
    const auto lookup = platform::RunningProgramAssetsLookup(std::nullopt);
    EXPECT_TRUE(lookup.program.is_absolute()) << lookup.program;
    EXPECT_TRUE(std::filesystem::exists(lookup.program)) << lookup.program;
    EXPECT_NE(lookup.program.parent_path(), lookup.buildPrograms);
    EXPECT_TRUE(std::filesystem::is_directory(lookup.sourceAssets)) << lookup.sourceAssets;
}

} // namespace
