#include "platform/Logging.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string logged;
};

TEST(LogEscaping, ControlCharactersAreWrittenAsEscapesAndTheRestIsLeftAlone) {
    const EscapeCase cases[] = {
        {"plain text", "Mark 7: \"ok\" \\ fine", "Mark 7: \"ok\" \\ fine"},
        {"a terminal clear and a forged line", "a\x1b[2J\nFAKE LOG LINE", "a\\x1b[2J\\nFAKE LOG LINE"},
        {"carriage return and tab", "x\rI y\tz", "x\\rI y\\tz"},
        {"NUL, BEL and DEL", std::string("a\0b\x07" "c\x7f", 6), "a\\x00b\\x07c\\x7f"},
        {"a C1 control in UTF-8 (CSI)", "\xc2\x9b" "2J", "\\u009b2J"},
        {"other UTF-8 is kept", "Caf\xc3\xa9 \xe2\x82\xac \xc2\xa0", "Caf\xc3\xa9 \xe2\x82\xac \xc2\xa0"},
        {"a lead byte at the end", "end\xc2", "end\xc2"},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(platform::EscapeForLog(c.text), c.logged) << c.name;
}

TEST(LogEscaping, TheGamesLogFileGetsOneEscapedLineForAMessageWithOutsideText) {
    testing_support::TempDir data;
    const auto previous = spdlog::default_logger();
    platform::InitLogging(data.Path());
    spdlog::info("[RemoteSettingProvider] mark \"{}\"", "a\x1b[2J\nFAKE LOG LINE");
    platform::ShutdownLogging();
    spdlog::set_default_logger(previous);
    const std::string log = testing_support::ReadText(data / "hoopstreet.log");
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
    ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(" I [RemoteSettingProvider] mark \"a\\x1b[2J\\nFAKE LOG LINE\"\n"), std::string::npos) << log;
}

} // namespace
