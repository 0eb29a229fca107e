// Preferences.json: read with defaults for what is missing or wrong, written whole and safely,
// keeping keys this version does not know.

#include "settings/Preferences.h"

#include "profile/file/FaultyFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using profile_testing::DirectoryState;
using profile_testing::FaultyFileSystem;
using testing_support::LogCapture;
using testing_support::TempDir;

void WriteText(const TempDir& dir, const std::string& text) { testing_support::WriteText(dir / Preferences::kFileName, text); }

Preferences Read(const TempDir& dir) {
    profile::PosixFileSystem files;
    return ReadPreferences(dir.Path(), files);
}

TEST(Preferences, MissingOrWrongValuesTakeTheirDefaults) {
    struct Case {
        const char* file;   // nullptr: no file
        float sound;
        float music;
        const char* logged;   // "": nothing
    };
    const Case cases[] = {
        {nullptr, 0.8f, 0.6f, ""},
        {R"({"soundVolume": 0.25, "musicVolume": 0.5})", 0.25f, 0.5f, ""},
        {R"({"musicVolume": 0.333})", 0.8f, 0.33f, ""},
        {R"({"soundVolume": "loud", "musicVolume": 0.4})", 0.8f, 0.4f, "\"soundVolume\" is \"loud\", not a number from 0 to 1"},
        {R"({"soundVolume": 0.3, "musicVolume": 1.5})", 0.3f, 0.6f, "\"musicVolume\" is 1.5, not a number from 0 to 1"},
        {R"({"soundVolume": -0.1})", 0.8f, 0.6f, "\"soundVolume\" is -0.1"},
        {R"({"soundVolume": null})", 0.8f, 0.6f, "\"soundVolume\" is null"},
        {"[0.1, 0.2]", 0.8f, 0.6f, "is not a JSON object"},
        {"{\"soundVolume\": 0.1", 0.8f, 0.6f, "is not a JSON object"},
        {"", 0.8f, 0.6f, "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempDir dir;
        if (c.file) WriteText(dir, c.file);
        LogCapture log;
        const Preferences read = Read(dir);
        EXPECT_FLOAT_EQ(read.soundVolume, c.sound);
        EXPECT_FLOAT_EQ(read.musicVolume, c.music);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        } else {
            EXPECT_EQ(log.Size(), 0u) << log.Text();
        }
    }
}

TEST(Preferences, AreWrittenInWholePercentKeepingKeysThisVersionDoesNotKnow) {
    TempDir dir;
    WriteText(dir, R"({"language": "de", "soundVolume": "loud", "window": {"width": 1600}})");
    Preferences preferences = Read(dir);
    preferences.musicVolume = 0.5f;
    preferences.soundVolume = 0.3333f;
    profile::PosixFileSystem files;
    ASSERT_TRUE(WritePreferences(dir.Path(), preferences, files));
    const auto written = nlohmann::json::parse(testing_support::ReadText(dir / Preferences::kFileName));
    EXPECT_EQ(written, nlohmann::json::parse(R"({"soundVolume": 0.33, "musicVolume": 0.5, "language": "de", "window": {"width": 1600}})"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Preferences.json.temp"));
    const Preferences again = Read(dir);
    EXPECT_FLOAT_EQ(again.soundVolume, 0.33f);
    EXPECT_FLOAT_EQ(again.musicVolume, 0.5f);
}

TEST(Preferences, AWriteThatFailsLeavesTheOldFileAndAPowerCutLeavesTheOldOrTheNew) {
    Preferences next;
    next.musicVolume = 0.2f;
    std::size_t calls = 0;
    {
        TempDir dir;
        WriteText(dir, R"({"musicVolume": 0.9})");
        FaultyFileSystem files(dir.Path());
        ASSERT_TRUE(WritePreferences(dir.Path(), next, files));
        calls = files.Calls().size();
    }
    for (std::size_t cut = 0; cut <= calls; ++cut) {
        TempDir dir;
        WriteText(dir, R"({"musicVolume": 0.9})");
        FaultyFileSystem files(dir.Path());
        files.CutPowerAt(cut);
        const bool written = [&] {
            LogCapture quiet;
            return WritePreferences(dir.Path(), next, files);
        }();
        EXPECT_EQ(written, cut == calls) << "power cut before call " << cut;
        for (const DirectoryState& state : files.PossibleStates()) {
            TempDir after;
            profile_testing::WriteDirectory(after.Path(), state);
            LogCapture quiet;
            const float music = Read(after).musicVolume;
            if (written) {
                EXPECT_FLOAT_EQ(music, 0.2f) << "cut " << cut << ": " << profile_testing::Describe(state);
            } else {
                EXPECT_TRUE(music == 0.9f || music == 0.2f) << "cut " << cut << ": " << profile_testing::Describe(state);
            }
        }
    }
    // An fsync that fails is final: the write is reported lost and the old file stays as it was.
    TempDir dir;
    WriteText(dir, R"({"musicVolume": 0.9})");
    FaultyFileSystem files(dir.Path());
    files.FailFirst(profile_testing::FileCall::Sync, std::errc::io_error);
    LogCapture log;
    EXPECT_FALSE(WritePreferences(dir.Path(), next, files));
    EXPECT_TRUE(log.Contains("not written")) << log.Text();
    EXPECT_FLOAT_EQ(Read(dir).musicVolume, 0.9f);
    EXPECT_FALSE(std::filesystem::exists(dir / "Preferences.json.temp"));
}

} // namespace
