/*
 * Checks the path from a UTF-8 string to placed glyphs. Bytes are decoded into code points, a
 * FontAtlas supplies a glyph and distance-field pixels for each, and LayoutText turns the string
 * into centred quads. The atlas comes from a TrueType file or from the built-in font, and both
 * sources are tested. The layout tests share one loaded default font.
 */
#include "engine/render/Renderer.h"
#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/TextLayout.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

using engine::internal::FontAtlas;

// Loaded once, on the first call, and shared by the tests after that. If loading fails the test is
// marked failed, but the built-in font is returned so that callers still get a valid reference.
// EXPECT is used because ASSERT cannot appear in a function that returns a value.
const FontAtlas& DefaultFont() {
    static const FontAtlas font = [] {
        std::string error;
        auto loaded = FontAtlas::LoadTrueType(engine::kDefaultFontPath, error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : FontAtlas::BuiltIn();
    }();
    return font;
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesBrokenBytes) {
    EXPECT_EQ(engine::internal::DecodeUtf8("+3$"), U"+3$");
    EXPECT_EQ(engine::internal::DecodeUtf8("caf\xC3\xA9 \xE2\x82\xAC"), U"caf\u00E9 \u20AC");
    // 0xFF can never start a character and gives one replacement. The cut-off euro sign at the end
    // gives two, one per byte. The literal is split before "b" because b is a hex digit and would
    // otherwise join the escape.
    EXPECT_EQ(engine::internal::DecodeUtf8("a\xFF" "b\xE2\x82"), U"a\uFFFDb\uFFFD\uFFFD");
}

TEST(FontAtlas, FromTheDefaultFontHoldsDistanceFieldsOfEveryLabelCharacter) {
    const FontAtlas& font = DefaultFont();
    for (char32_t c : std::u32string_view(U"+0123456789$PERFECTabcxyz\u00E9\u20AC"))
        EXPECT_TRUE(font.Has(c)) << static_cast<int>(c);
    const engine::internal::Glyph& plus = font.Find(U'+');
    EXPECT_GT(plus.advance, 0.2f);
    EXPECT_GT(plus.quadMax.x, plus.quadMin.x);
    // Well inside a glyph the field is above the edge value, far outside it is 0.
    int inside = 0, outside = 0;
    for (std::uint8_t v : font.Pixels()) {
        inside += v > 160;
        outside += v == 0;
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
}

TEST(FontAtlas, FromAMissingOrBrokenFileIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(FontAtlas::LoadTrueType("/no/such/font.ttf", error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);

    testing_support::TempDir dir;
    const auto junk = dir / "junk.ttf";
    std::ofstream(junk) << "this is not a font, it only has the name of one";
    // The message from the first failure must go, or the last check would pass on old text.
    error.clear();
    EXPECT_FALSE(FontAtlas::LoadTrueType(junk, error));
    EXPECT_FALSE(error.empty());
}

TEST(FontAtlas, BuiltInCoversPrintableAscii) {
    const FontAtlas font = FontAtlas::BuiltIn();
    // Starts after the space, which has no visible shape and so no width to check, and stops
    // before the delete character 127.
    for (char32_t c = 33; c < 127; ++c) {
        ASSERT_TRUE(font.Has(c));
        EXPECT_GT(font.Find(c).quadMax.x, font.Find(c).quadMin.x) << static_cast<char>(c);
    }
}

TEST(TextLayout, CentresTheTextOnItsPosition) {
    const auto layout = engine::internal::LayoutText(DefaultFont(), "+3$");
    ASSERT_EQ(layout.quads.size(), 3u);
    const float left = layout.quads.front().min.x, right = layout.quads.back().max.x;
    // Centred text has left and right edges of opposite sign, so they add up to about 0. The
    // margin allows for uneven blank space beside the outer glyphs.
    EXPECT_NEAR(left + right, 0.0f, 0.1f);
    EXPECT_NEAR(layout.size.y, 1.0f, 1e-6f);
    EXPECT_GT(engine::internal::LayoutText(DefaultFont(), "+30$").size.x, layout.size.x);
}

TEST(TextLayout, StacksLinesAndShowsUnknownCharactersAsQuestionMarks) {
    const auto two = engine::internal::LayoutText(DefaultFont(), "A\nB");
    ASSERT_EQ(two.quads.size(), 2u);
    // Height is counted in lines: 1 for a single line and 2 here.
    EXPECT_NEAR(two.size.y, 2.0f, 1e-6f);
    // Here y grows upwards, so the bottom of the first line lies above the top of the second.
    EXPECT_GT(two.quads[0].min.y, two.quads[1].max.y);

    const auto unknown = engine::internal::LayoutText(DefaultFont(), "\u4E2D");   // a CJK character
    const auto question = engine::internal::LayoutText(DefaultFont(), "?");
    ASSERT_EQ(unknown.quads.size(), 1u);
    // The same corner in the atlas means that the same glyph is drawn.
    EXPECT_EQ(unknown.quads[0].uvMin, question.quads[0].uvMin);
}

} // namespace
