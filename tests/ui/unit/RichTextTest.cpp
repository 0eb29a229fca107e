/*
 * Checks the rich text parser by turning its runs into one line of text and comparing that with a
 * table of expected lines. A run carries its text, a size that depends on the base size, a bold
 * flag and an optional colour. A new case needs only a new row.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ui::Color;
using engine::ui::ParseRichText;

// Runs written as "text|size-at-28|bold|colour" for a compact table.
std::string Describe(std::string_view markup) {
    std::string out;
    for (const auto& run : ParseRichText(markup)) {
        if (!out.empty()) out += " / ";
        // With a base of 28, +2 gives 30, 50% gives 14 and 40 stays 40. The cast drops any
        // fraction.
        out += std::string(run.text) + "|" + std::to_string(static_cast<int>(run.SizeFor(28.0f))) + "|" +
               (run.bold ? "b" : "-") + "|";
        // A run without a colour ends in a bare bar, which keeps it distinct from black, written
        // 000000.
        if (run.color) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x", run.color->r, run.color->g, run.color->b);
            out += hex;
        }
    }
    return out;
}

struct Case {
    const char* markup;
    const char* runs;
};

// The nested colour row shows that a closing tag returns to the enclosing colour: d is ff59d9
// again after the black c, and e has none.
const Case kCases[] = {
    {"plain", "plain|28|-|"},
    {"LVL <size=+2><b>3</b></size>", "LVL |28|-| / 3|30|b|"},
    {"LVL <b>3</b>", "LVL |28|-| / 3|28|b|"},
    {"<color=#c9d8ff>2 rares", "2 rares|28|-|c9d8ff"},   // a tag left open runs to the end
    {"a<color=#ff59d9>b<color=#000000>c</color>d</color>e",
     "a|28|-| / b|28|-|ff59d9 / c|28|-|000000 / d|28|-|ff59d9 / e|28|-|"},
    {"<size=40>big</size> <size=50%>half</size>", "big|40|-| /  |28|-| / half|14|-|"},
    {"1 < 2 and <i>x</i>", "1 < 2 and <i>x</i>|28|-|"},   // not markup: kept as text
    {"<color=red>x", "<color=red>x|28|-|"},
    {"<b>unclosed", "unclosed|28|b|"},
    {"</b></size></color>after", "after|28|-|"},   // stray closings are ignored
    {"", ""},
};

TEST(RichText, ParsesTheTagsTermTablesUseAndLeavesTheRestAsText) {
    for (const Case& c : kCases) EXPECT_EQ(Describe(c.markup), c.runs) << c.markup;
}

} // namespace
