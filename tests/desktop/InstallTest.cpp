#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

constexpr const char* kPrefix = "/usr";
const std::string kId = HS_APP_ID;

// One install, as `make install PREFIX=/usr DESTDIR=...` does it, shared by the suite.
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        destDir = std::make_unique<TempDir>();
        install = RunProcess({"cmake", std::string("-DCMAKE_INSTALL_PREFIX=") + kPrefix, "-P", HS_INSTALL_SCRIPT},
                             {"DESTDIR=" + destDir->Path().string()});
    }
    static void TearDownTestSuite() { destDir.reset(); }
    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.out << install.err; }

    static fs::path Tree() { return destDir->Path() / "usr"; }
    static fs::path Entry() { return Tree() / "share/applications" / (kId + ".desktop"); }
    static fs::path Metainfo() { return Tree() / "share/metainfo" / (kId + ".metainfo.xml"); }

    static std::unique_ptr<TempDir> destDir;
    static ProcessResult install;
};
std::unique_ptr<TempDir> Installed::destDir;
ProcessResult Installed::install;

// The keys of a menu entry's [Desktop Entry] group.
std::map<std::string, std::string> EntryKeys(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadWhole(file));
    std::string line, group;
    while (std::getline(lines, line)) {
        if (line.starts_with("[")) group = line;
        const auto equals = line.find('=');
        if (group == "[Desktop Entry]" && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

std::set<std::string> FilesUnder(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir).string());
    return files;
}

TEST_F(Installed, TheMenuEntryAndTheMetainfoPassTheirValidators) {
    const auto entry = RunProcess({"desktop-file-validate", Entry().string()});
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out + entry.err, "") << "desktop-file-validate warns";
    // --strict: any issue above a pedantic hint fails (the hint left is the id's capitals).
    const auto metainfo = RunProcess({"appstreamcli", "validate", "--no-net", "--strict", Metainfo().string()});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out << metainfo.err;
}

TEST_F(Installed, TheMenuEntryStartsTheInstalledGameWithTheInstalledIcon) {
    const auto keys = EntryKeys(Entry());
    EXPECT_EQ(keys.at("Exec"), std::string(kPrefix) + "/bin/hoopstreet");
    EXPECT_EQ(fs::status(destDir->Path() / keys.at("Exec").substr(1)).permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    EXPECT_EQ(keys.at("Categories"), "Game;SportsGame;");
    EXPECT_EQ(keys.at("StartupWMClass"), kId);
    const std::string icon = keys.at("Icon");
    EXPECT_EQ(icon, kId);
    for (const int size : {64, 128, 256, 512}) {
        const std::string dims = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = Tree() / "share/icons/hicolor" / dims / "apps" / (icon + ".png");
        int width = 0, height = 0, channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 4),
                                                               stbi_image_free);
        ASSERT_TRUE(pixels) << "no PNG at " << png;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        // A painted ball on a clear ground: the corners see through, the middle is the orange ball.
        auto at = [&](int x, int y) { return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4; };
        EXPECT_EQ(at(0, 0)[3], 0) << dims;
        EXPECT_EQ(at(width - 1, height - 1)[3], 0) << dims;
        const unsigned char* middle = at(width / 2, height * 2 / 5);
        EXPECT_EQ(middle[3], 255) << dims;
        EXPECT_GT(middle[0], middle[2] + 80) << dims;
    }
}

TEST_F(Installed, TheEntryAndTheMetainfoAreNamedAfterTheMetainfosId) {
    const std::string metainfo = ReadWhole(Metainfo());
    EXPECT_EQ(Matches(metainfo, "<id>([^<]*)</id>"), std::vector<std::string>{kId});
    EXPECT_EQ(Matches(metainfo, "<launchable type=\"desktop-id\">([^<]*)</launchable>"),
              std::vector<std::string>{Entry().filename().string()});
    EXPECT_NE(metainfo.find("<component type=\"desktop-application\">"), std::string::npos);
    EXPECT_EQ(Matches(metainfo, "<project_license>([^<]*)</project_license>"),
              std::vector<std::string>{"LicenseRef-proprietary"});
    EXPECT_EQ(Matches(metainfo, "<metadata_license>([^<]*)</metadata_license>"), std::vector<std::string>{"CC0-1.0"});
    EXPECT_NE(metainfo.find("<content_rating type=\"oars-1.1\">"), std::string::npos);
    const auto controls = Matches(metainfo, "<control>([^<]*)</control>");
    EXPECT_NE(std::find(controls.begin(), controls.end(), "pointing"), controls.end());
    EXPECT_NE(std::find(controls.begin(), controls.end(), "keyboard"), controls.end());
}

TEST_F(Installed, TheMetainfosReleasesHoldTheInstalledGamesVersion) {
    const auto version = RunProcess({(Tree() / "bin/hoopstreet").string(), "--version"});
    ASSERT_EQ(version.exitCode, 0) << version.err;
    ASSERT_TRUE(version.out.starts_with("hoopstreet ")) << version.out;
    const std::string number = version.out.substr(11, version.out.find('\n') - 11);
    const auto releases = Matches(ReadWhole(Metainfo()), "<release version=\"([^\"]*)\"");
    EXPECT_NE(std::find(releases.begin(), releases.end(), number), releases.end()) << number;
}

TEST_F(Installed, EveryProgramOfAppIsInBinAndEveryAssetInShare) {
    for (const auto& entry : fs::directory_iterator(fs::path(HS_SOURCE_DIR) / "app")) {
        if (!fs::exists(entry.path() / "CMakeLists.txt")) continue;
        EXPECT_TRUE(fs::is_regular_file(Tree() / "bin" / entry.path().filename())) << entry.path().filename();
    }
    EXPECT_EQ(FilesUnder(Tree() / "share/hoopstreet"), FilesUnder(fs::path(HS_SOURCE_DIR) / "assets"));
}

TEST_F(Installed, ACopyOfTheTreeRunsFromAnotherDirectoryOnItsOwnAssets) {
    TempDir copy, elsewhere, data;
    fs::copy(Tree(), copy.Path(), fs::copy_options::recursive);
    const auto run = RunProcess({(copy / "bin/hoopstreet").string(), "--headless", "--frames", "60", "--data-dir",
                                 data.Path().string()},
                                {"-C", elsewhere.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    ASSERT_TRUE(last.starts_with("summary ")) << run.out;
    const auto summary = nlohmann::json::parse(last.substr(8));
    EXPECT_EQ(summary["frames"], 60);
    EXPECT_EQ(summary["assetsDir"], (copy / "share/hoopstreet").string());
    EXPECT_EQ(summary["activeScene"], "Game") << "the copy's scenes load";

    // The save tool of the copy takes its starter ball from the copy's catalogue.
    const auto created = RunProcess({(copy / "bin/hoopstreet-profile").string(), "new", (data / "new.bin").string()},
                                    {"-C", elsewhere.Path().string()});
    EXPECT_EQ(created.exitCode, 0) << created.err;
    EXPECT_NE(created.out.find("starter ball Ball01_Starter"), std::string::npos) << created.out;
}

TEST(Uninstall, RemovesWhatTheInstallPutInPlaceAndNothingElse) {
    TempDir destDir, scratch;
    const std::string destDirSetting = "DESTDIR=" + destDir.Path().string();
    ASSERT_EQ(RunProcess({"cmake", "-DCMAKE_INSTALL_PREFIX=/opt/hoop", "-P", HS_INSTALL_SCRIPT}, {destDirSetting}).exitCode, 0);
    const fs::path foreign = destDir / "opt/hoop/share/applications/someone.else.desktop";
    std::ofstream(foreign) << "[Desktop Entry]\n";

    const auto run = RunProcess({"cmake", "-DBUILD=" HS_BUILD_DIR, "-DPREFIX=/opt/hoop", "-P",
                                 HS_SOURCE_DIR "/cmake/Uninstall.cmake"},
                                {destDirSetting, "TMPDIR=" + scratch.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(FilesUnder(destDir.Path()), std::set<std::string>{"opt/hoop/share/applications/someone.else.desktop"});
    EXPECT_FALSE(fs::exists(destDir / "opt/hoop/share/hoopstreet"));
    EXPECT_TRUE(fs::is_empty(scratch.Path())) << "the uninstall's scratch install is gone";
}

} // namespace
