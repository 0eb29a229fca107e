/*
 * Turns UTF-8 text into glyph quads centred on the origin, in units where one line is 1 high. The
 * text is decoded once and walked twice: first to measure each line, then to place glyphs from the
 * line's left edge. Empty text still counts as one line, with width 0 and no quads.
 */
#include "engine/render/internal/TextLayout.h"

#include <algorithm>

namespace engine::internal {

// The lead byte gives the length and the top bits, and each following byte adds six: E2 82 AC
// becomes 0x20AC. A broken or cut-off sequence gives one U+FFFD and skips a single byte, so a good
// character right after it is still read.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TextLayout LayoutText(const FontAtlas& font, std::string_view utf8) {
    TextLayout layout;
    const std::u32string text = DecodeUtf8(utf8);
    // First pass: the width of each line, to centre it.
    std::vector<float> widths{0.0f};
    for (char32_t c : text) {
        if (c == U'\n') {
            widths.push_back(0.0f);
        } else {
            widths.back() += font.Find(c).advance;
        }
    }
    const float lines = static_cast<float>(widths.size());
    layout.size = {*std::max_element(widths.begin(), widths.end()), lines};
    // Baseline of the first line, so the block's ascent-to-descent box is centred vertically.
    float baseline = lines * 0.5f - font.Ascent();
    std::size_t line = 0;
    float pen = -widths[0] * 0.5f;
    for (char32_t c : text) {
        if (c == U'\n') {
            ++line;
            // With two lines and an ascent of 0.8, the baselines are at 0.2 and -0.8.
            baseline -= 1.0f;
            pen = -widths[line] * 0.5f;
            continue;
        }
        const Glyph& g = font.Find(c);
        // A glyph with an empty box, such as a space, adds no quad but still moves the pen.
        if (g.quadMax.x > g.quadMin.x) {
            layout.quads.push_back({{pen + g.quadMin.x, baseline + g.quadMin.y},
                                    {pen + g.quadMax.x, baseline + g.quadMax.y},
                                    g.uvMin,
                                    g.uvMax});
        }
        pen += g.advance;
    }
    return layout;
}

} // namespace engine::internal
