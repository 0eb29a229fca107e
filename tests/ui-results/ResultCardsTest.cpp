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

TEST(ResultCards, AGroupStripRunsFromThePreviousGroupEndToItsOwn) {
    std::vector<std::string> calls;
    FakeMatch match(calls);
    // Levels 0..2 end their group at 3, 3..7 at 7 (level 7 closes it), then 12.
    match.groupEnd = [](int index) { return index < 0 ? 1 : index < 3 ? 3 : index < 8 ? 7 : 12; };
    struct Case {
        int level;
        bool animated;
        int from, to;
        float fraction;
    };
    for (const Case& c : {Case{0, false, 1, 3, 0.0f}, Case{2, false, 1, 3, 0.5f}, Case{5, false, 3, 7, 0.5f},
                          Case{3, false, 3, 7, 0.0f},
                          // Shown still, the level that closes its group shows the next one empty;
                          // animated, it fills its own.
                          Case{7, false, 7, 12, 0.0f}, Case{7, true, 3, 7, 1.0f}}) {
        SCOPED_TRACE(c.level);
        const GroupProgress group = GroupProgressOf(match, c.level, c.animated);
        EXPECT_EQ(group.from, c.from);
        EXPECT_EQ(group.to, c.to);
        EXPECT_FLOAT_EQ(group.fraction, c.fraction);
    }
}

TEST(ResultCards, AnAnimatedValueTakesItsStepsOneAFrameTheFirstAtOnce) {
    SteppedValue value(10);
    value.Set(0.5f, false);
    value.Set(1.0f, true);
    EXPECT_FLOAT_EQ(value.Value(), 0.55f);
    for (int i = 0; i < 8; ++i) value.Step();
    EXPECT_LT(value.Value(), 1.0f);
    value.Step();
    EXPECT_FLOAT_EQ(value.Value(), 1.0f);
    EXPECT_FALSE(value.Animating());
}

} // namespace
