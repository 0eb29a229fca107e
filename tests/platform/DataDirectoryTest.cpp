/*
 * Checks how the data directory is chosen: a given override is used as it stands, otherwise
 * XDG_DATA_HOME, then a place under HOME, and with none of them the result carries an error
 * instead of a path. The tests change the environment through a guard object that restores it, and
 * point the paths into temporary directories. Environment variables belong to the whole process,
 * so these tests must not run in parallel threads.
 */
#include "platform/DataDirectory.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    // The old value is copied before the change, as setenv may invalidate the pointer from getenv.
    // A null value means unset.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name.c_str(), _old->c_str(), 1);
        else unsetenv(_name.c_str());
    }

private:
    std::string _name;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> _old;
};

TEST(DataDirectory, OverrideIsCreatedWhenMissing) {
    testing_support::TempDir temp;
    const auto wanted = temp / "a" / "b";
    const auto result = platform::ResolveDataDirectory(wanted);
    ASSERT_TRUE(result.path) << result.error;
    EXPECT_EQ(*result.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataDirectory, OverrideThatIsAFileIsAnError) {
    testing_support::TempDir temp;
    const auto file = temp / "file";
    std::ofstream(file) << "x";
    const auto result = platform::ResolveDataDirectory(file);
    EXPECT_FALSE(result.path);
    EXPECT_NE(result.error.find(file.string()), std::string::npos);
}

TEST(DataDirectory, XdgDataHomeIsUsedWhenSet) {
    testing_support::TempDir temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path().c_str());
    const auto result = platform::ResolveDataDirectory(std::nullopt);
    ASSERT_TRUE(result.path) << result.error;
    EXPECT_EQ(*result.path, temp.Path() / "HoopStreet" / "HoopStreet");
    EXPECT_TRUE(std::filesystem::is_directory(*result.path));
}

TEST(DataDirectory, EmptyXdgDataHomeMeansTheHomeDefault) {
    testing_support::TempDir temp;
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", temp.Path().c_str());
    const auto result = platform::ResolveDataDirectory(std::nullopt);
    ASSERT_TRUE(result.path) << result.error;
    // With start 0, rfind can match only at the front, so this is a prefix test.
    EXPECT_EQ(result.path->string().rfind((temp / ".local" / "share").string(), 0), 0u) << *result.path;
}

TEST(DataDirectory, NeitherHomeNorXdgIsAClearError) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const auto result = platform::ResolveDataDirectory(std::nullopt);
    EXPECT_FALSE(result.path);
    EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
}

} // namespace
