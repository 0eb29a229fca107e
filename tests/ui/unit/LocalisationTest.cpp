/*
 * Checks how term tables are loaded from JSON and how lookups behave when a table, a term or the
 * whole directory is missing. The fixture writes a small English and a smaller German table to a
 * temporary directory and captures the log, because problems are reported as log lines while the
 * calls still return something usable. A lookup tries the chosen language, then English, then
 * gives back the key itself. The last test leaves the fixture aside and reads the shipped tables
 * directly.
 */
#include "engine/localisation/Localisation.h"

#include "UiTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using engine::Localisation;

// The temporary stream closes at the end of the statement, so the text is on disk before a test
// loads it.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The constructor body runs after the members are built, so the directory exists when the tables
// are written. The log capture is declared before the localisation and therefore outlives it.
// German deliberately lacks LABEL_LVL, which the fallback test relies on.
class LocalisationTest : public ::testing::Test {
protected:
    LocalisationTest() {
        Write(dir / "en.json", R"({"language": "English", "terms": {"BUTTON_YES": "YES", "BUTTON_NO": "NO", "LABEL_LVL": "LVL"}})");
        Write(dir / "de.json", R"({"language": "Deutsch", "terms": {"BUTTON_YES": "JA", "BUTTON_NO": "NEIN"}})");
    }
    testing_support::TempDir dir;
    ui_testing::LogCapture log;
    Localisation localisation;
};

TEST_F(LocalisationTest, TranslatesTermsInTheChosenLanguage) {
    EXPECT_EQ(localisation.LoadTables(dir.Path()), 2);
    EXPECT_EQ(localisation.Languages(), (std::vector<std::string>{"de", "en"}));
    // No language has been chosen yet; English is current after loading.
    EXPECT_EQ(localisation.Language(), "en");
    EXPECT_EQ(localisation.Translate("BUTTON_YES"), "YES");
    EXPECT_TRUE(localisation.SetLanguage("de"));
    EXPECT_EQ(localisation.Translate("BUTTON_YES"), "JA");
    EXPECT_EQ(localisation.Translate("BUTTON_NO"), "NEIN");
    EXPECT_EQ(localisation.LanguageName("de"), "Deutsch");
    EXPECT_TRUE(localisation.SetLanguage("en"));
    EXPECT_EQ(localisation.Translate("BUTTON_NO"), "NO");
}

TEST_F(LocalisationTest, AMissingTermShowsItsKeyAndIsLoggedOnce) {
    localisation.LoadTables(dir.Path());
    EXPECT_EQ(localisation.Translate("LABEL_NOWHERE"), "LABEL_NOWHERE");
    EXPECT_EQ(localisation.Translate("LABEL_NOWHERE"), "LABEL_NOWHERE");
    // Two lookups, one line: a term drawn every frame must not flood the log.
    EXPECT_EQ(log.Count("LABEL_NOWHERE"), 1) << log.All();
    EXPECT_FALSE(localisation.HasTerm("LABEL_NOWHERE"));
}

TEST_F(LocalisationTest, ATermTheLanguageLacksFallsBackToEnglishLoggedOnce) {
    localisation.LoadTables(dir.Path());
    localisation.SetLanguage("de");
    EXPECT_EQ(localisation.Translate("LABEL_LVL"), "LVL");
    EXPECT_EQ(localisation.Translate("LABEL_LVL"), "LVL");
    EXPECT_EQ(log.Count("\"LABEL_LVL\" missing in \"de\""), 1) << log.All();
}

TEST_F(LocalisationTest, ABrokenTableIsALogLineAndTheOthersStillWork) {
    Write(dir / "fr.json", R"({"language": "Français", "terms": {"BUTTON_YES": "OUI",)");   // cut off
    // Valid JSON, but its root is an array, so it is turned down with the same message as the text
    // that does not parse.
    Write(dir / "it.json", R"(["not", "a", "table"])");
    Write(dir / "notes.txt", "not a table at all, and not a .json");
    // Only the two fixture tables count; the broken ones and the .txt file do not.
    EXPECT_EQ(localisation.LoadTables(dir.Path()), 2);
    EXPECT_EQ(log.Count("table \"fr\" is not a JSON object"), 1) << log.All();
    EXPECT_EQ(log.Count("table \"it\" is not a JSON object"), 1) << log.All();
    // A refused language leaves the current one in place, as the next two checks show.
    EXPECT_FALSE(localisation.SetLanguage("fr"));
    EXPECT_EQ(localisation.Language(), "en");
    EXPECT_EQ(localisation.Translate("BUTTON_YES"), "YES");
}

TEST_F(LocalisationTest, TermsThatAreNotTextsAreSkipped) {
    // The table still loads with one usable term out of three. The number and the null share a
    // single log line, and looking up B then gives its key.
    EXPECT_TRUE(localisation.LoadTable("en", R"({"terms": {"A": "a", "B": 3, "C": null}})"));
    EXPECT_EQ(localisation.Translate("A"), "a");
    EXPECT_EQ(localisation.Translate("B"), "B");
    EXPECT_EQ(log.Count("2 terms are not texts"), 1) << log.All();
}

TEST_F(LocalisationTest, NoTablesAtAllStillAnswersWithTheKeys) {
    EXPECT_EQ(localisation.LoadTables(dir / "missing"), 0);
    EXPECT_EQ(log.Count("no table directory"), 1) << log.All();
    EXPECT_EQ(localisation.Translate("BUTTON_YES"), "BUTTON_YES");
    EXPECT_FALSE(localisation.SetLanguage("de"));
}

// The shipped tables: English is complete, so no other language has a term English lacks,
// and every table parses.
TEST(ShippedLocalisationTables, EnglishHasEveryTermOfEveryOtherLanguage) {
    const std::filesystem::path directory = HS_ASSETS_DIR "/localisation";
    ASSERT_TRUE(std::filesystem::is_directory(directory));
    std::ifstream english(directory / "en.json");
    // The terms are copied out of the temporary document, so they stay valid through the loop.
    const auto reference = nlohmann::json::parse(english)["terms"];
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream in(entry.path());
        // With exceptions turned off a parse error gives a discarded value, so the assertion below
        // can name the file. Everything in the directory must parse, so a stray file of another
        // kind fails the test.
        const auto table = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(table.is_discarded()) << entry.path();
        ASSERT_TRUE(table["language"].is_string()) << entry.path();
        for (const auto& [key, text] : table["terms"].items()) {
            EXPECT_TRUE(text.is_string()) << entry.path() << " " << key;
            EXPECT_TRUE(reference.contains(key)) << entry.path() << " has " << key << ", English does not";
        }
        ++languages;
    }
    EXPECT_GE(languages, 2);
    Localisation localisation;
    // The loader must accept as many tables as the directory has entries.
    EXPECT_EQ(localisation.LoadTables(directory), languages);
}

} // namespace
