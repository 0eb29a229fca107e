/*
 * Checks that FormatPoints puts the points at {0} and the target at {1}, in whatever order the
 * format names them, and returns a format without places unchanged.
 */
#include "ResultsFixture.h"

namespace {

TEST(ResultCards, PointsFillTheFormatEachWithTheCurrencySign) {
    struct Case {
        const char* format;
        int points, target;
        const char* text;
    };
    for (const Case& c : {Case{"{0}/{1}", 7, 10, "7$/10$"}, Case{"{0}/{1}", 0, 3, "0$/3$"},
                          Case{"{1} to go, {0} made", 2, 5, "5$ to go, 2$ made"}, Case{"no places", 1, 2, "no places"}}) {
        EXPECT_EQ(FormatPoints(c.format, c.points, c.target), c.text) << c.format;
    }
}

} // namespace
