/*
 * Feeds a table of ball catalogues to the starter ball lookup, each row in its own temporary
 * assets folder. A name or a number of a known ball gives that ball and no log entry. An absent
 * file, an unknown ball, a missing key or broken JSON gives Ball01_Starter and one log message
 * that tells which of these it was.
 */
#include "profile/file/StarterBallFromCatalogue.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using profile::BallType;
using testing_support::LogCapture;
using testing_support::TempDir;

TEST(StarterBallFromCatalogue, ReadsTheCataloguesStarterBallByNameOrNumber) {
    struct Case {
        std::optional<std::string> catalogue;   // none: no file
        BallType expected;
        const char* logged;                     // "" when nothing may be logged
    };
    const Case cases[] = {
        {R"({"starterBall": "Ball05_Blue", "ballSets": []})", BallType::Ball05_Blue, ""},
        {R"({"starterBall": 12})", BallType::Ball12_Brick, ""},
        {std::nullopt, BallType::Ball01_Starter, "no ball catalogue at"},
        {R"({"starterBall": "Ball99_Nothing"})", BallType::Ball01_Starter, "\"starterBall\" is \"Ball99_Nothing\", not a ball"},
        {R"({"starterBall": 10})", BallType::Ball01_Starter, "\"starterBall\" is 10, not a ball"},
        {R"({"ballSets": []})", BallType::Ball01_Starter, "\"starterBall\" is missing"},
        {R"({"starterBall": )", BallType::Ball01_Starter, "is not a JSON object"},
    };
    for (const Case& c : cases) {
        TempDir assets;
        if (c.catalogue) {
            std::filesystem::create_directories(assets / "Balls");
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the lookup opens it.
            std::ofstream(assets / "Balls" / "BallsCollectionConfig.json") << *c.catalogue;
        }
        LogCapture log;
        EXPECT_EQ(profile::StarterBallFromCatalogue(assets.Path()), c.expected) << c.catalogue.value_or("(no file)");
        // An empty string begins with its terminator, so this is false for rows that must log
        // nothing.
        if (*c.logged)
            EXPECT_EQ(log.Count(c.logged), 1u) << log.Text();
        else
            EXPECT_EQ(log.Size(), 0u) << log.Text();
    }
}

} // namespace
