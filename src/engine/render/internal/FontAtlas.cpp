/*
 * Builds a distance-field font atlas on the CPU, either from a TrueType file or from the
 * rectangles of stb_easy_font. Both routes rasterise each character into a padded coverage bitmap,
 * turn it into distances and queue it with its metrics in texels. The shared assembly step then
 * packs the queue into one image and divides the metrics by the line height, so callers can scale
 * text freely. Lookups afterwards only read the finished glyph table.
 */
#include "engine/render/internal/FontAtlas.h"

#include "engine/render/internal/DistanceField.h"

#include <stb_truetype.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::internal {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kGap = 1;                 // texels between glyphs, so filtering never bleeds
constexpr int kPixelHeight = 44;        // texels per line height in the atlas
constexpr int kPadding = 6;             // texels of distance field around each glyph
constexpr float kEdgeValue = 128.0f;
constexpr float kValuePerTexel = kEdgeValue / kPadding;

// Printable ASCII and the upper half of Latin-1, leaving out the control codes 127 to 159, plus
// two extras: 95 + 96 + 2 = 193 characters.
std::vector<char32_t> Characters() {
    std::vector<char32_t> characters;
    for (char32_t c = 32; c < 127; ++c) characters.push_back(c);
    for (char32_t c = 160; c < 256; ++c) characters.push_back(c);
    characters.push_back(U'\u20AC');   // euro sign
    characters.push_back(U'\u2026');   // ellipsis
    return characters;
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // distance values
    // Includes the padding, so it is often negative.
    int left = 0;                       // texels from the pen to the bitmap's left edge
    int top = 0;                        // texels from the baseline up to the bitmap's top edge
};

// Packs bitmaps in rows, left to right; the atlas grows downward as needed.
class ShelfPacker {
public:
    // Starts a new row when the bitmap and its gap do not fit. With 990 texels used, a width of 40
    // needs 990 + 40 + 1 = 1031, more than 1024, so it goes to x = 0 below the tallest bitmap of
    // the row. A row holds widths up to 1023, as the gap counts at the right edge too.
    glm::ivec2 Place(int width, int height) {
        if (_x + width + kGap > kAtlasWidth) {
            _x = 0;
            _y += _rowHeight + kGap;
            _rowHeight = 0;
        }
        const glm::ivec2 at{_x, _y};
        _x += width + kGap;
        _rowHeight = std::max(_rowHeight, height);
        return at;
    }
    int UsedHeight() const { return _y + _rowHeight; }

private:
    int _x = 0;
    int _y = 0;
    int _rowHeight = 0;
};

struct PendingGlyph {
    char32_t character;
    Bitmap bitmap;
    float advance;   // texels
};

} // namespace

// Lays the glyph bitmaps out in one atlas and turns texel metrics into line-height units.
struct FontAtlasBuilder {
    static FontAtlas Assemble(std::string name, const std::vector<PendingGlyph>& pending, float ascentTexels,
                              float descentTexels) {
        FontAtlas atlas;
        atlas._name = std::move(name);
        ShelfPacker packer;
        std::vector<glm::ivec2> places;
        places.reserve(pending.size());
        // All places are settled first, because the image's height, and with it the v coordinates,
        // is known only once the last bitmap is packed.
        for (const PendingGlyph& g : pending) places.push_back(packer.Place(g.bitmap.width, g.bitmap.height));
        atlas._width = kAtlasWidth;
        // Rounded up to a multiple of 4, and at least 4 so the image is never empty: 141 used rows
        // become 144.
        atlas._height = std::max(4, (packer.UsedHeight() + 3) / 4 * 4);
        atlas._pixels.assign(static_cast<std::size_t>(atlas._width) * atlas._height, 0);
        const float line = ascentTexels + descentTexels;
        const float width = static_cast<float>(atlas._width), height = static_cast<float>(atlas._height);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const PendingGlyph& g = pending[i];
            const glm::ivec2 at = places[i];
            for (int y = 0; y < g.bitmap.height; ++y) {
                std::copy_n(g.bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.bitmap.width, g.bitmap.width,
                            atlas._pixels.begin() + static_cast<std::ptrdiff_t>(at.y + y) * atlas._width + at.x);
            }
            Glyph glyph;
            glyph.advance = g.advance / line;
            // A blank such as the space keeps a zero-sized quad but still moves the pen by its
            // advance.
            if (g.bitmap.width > 0 && g.bitmap.height > 0) {
                // Measured up from the baseline, so the lower edge is negative: top 36 and height
                // 46 give -10 texels, or about -0.23 on a 44-texel line.
                glyph.quadMin = {g.bitmap.left / line, (g.bitmap.top - g.bitmap.height) / line};
                glyph.quadMax = {(g.bitmap.left + g.bitmap.width) / line, g.bitmap.top / line};
                // Atlas rows run top-down and are uploaded as they are: v grows downward.
                glyph.uvMin = {at.x / width, (at.y + g.bitmap.height) / height};
                glyph.uvMax = {(at.x + g.bitmap.width) / width, at.y / height};
            }
            atlas._glyphs[g.character] = glyph;
        }
        // Copied once the table is complete. A font without '?' falls back to an empty glyph with
        // no advance.
        atlas._missing = atlas._glyphs.count(U'?') ? atlas._glyphs[U'?'] : Glyph{};
        atlas._ascent = ascentTexels / line;
        atlas._descent = descentTexels / line;
        // Stored bytes read as 0..1, hence the 255. A 44-texel line gives about 3.68, so an
        // outline of 0.08 line heights spans about 0.29 of the range. The field itself runs out
        // after 6 / 44, about 0.14 line heights.
        atlas._distancePerLineHeight = kValuePerTexel * line / 255.0f;
        return atlas;
    }
};

std::optional<FontAtlas> FontAtlas::LoadTrueType(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    // stb_truetype is given a bare pointer without a size, so the length is tested before it reads
    // the header.
    if (bytes.size() < 12 || stbtt_GetNumberOfFonts(bytes.data()) < 1 ||
        !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        error = path.string() + " is not a TrueType font";
        return std::nullopt;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Scales the font so that ascent minus descent, the latter being negative, spans kPixelHeight
    // texels.
    const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);

    std::vector<PendingGlyph> pending;
    for (char32_t c : Characters()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        if (index == 0 && c != U' ') continue;   // the font lacks it: '?' stands in
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        PendingGlyph g{c, {}, advance * scale};
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // This box has y growing downward from the baseline, so y0 is negative for what rises
        // above it.
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            // Coverage with room around it for the field to fall off in, then its distances.
            const int w = x1 - x0 + 2 * kPadding, h = y1 - y0 + 2 * kPadding;
            std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h, 0);
            // Starts 6 rows down and 6 columns in, with the full width as stride, which leaves an
            // empty border on all four sides.
            stbtt_MakeGlyphBitmap(&info, coverage.data() + kPadding * w + kPadding, x1 - x0, y1 - y0, w, scale, scale,
                                  index);
            // Moves the origin out by the padding and flips y: a box starting at x0 = 2, y0 = -30
            // gets left = -4 and top = 36.
            g.bitmap = {w, h, DistanceFieldFromCoverage(coverage, w, h, kValuePerTexel), x0 - kPadding, -y0 + kPadding};
        }
        pending.push_back(std::move(g));
    }
    if (pending.empty()) {
        error = path.string() + " has none of the characters labels need";
        return std::nullopt;
    }
    // The font's descent is negative below the baseline, while the atlas wants it positive.
    return FontAtlasBuilder::Assemble(path.filename().string(), pending, ascent * scale, -descent * scale);
}

FontAtlas FontAtlas::BuiltIn() {
    // The built-in font is drawn from rectangles on a 12-unit line with the baseline at 7.
    constexpr int kUnit = 4;                 // texels per font unit
    constexpr float kBaseline = 7.0f;
    constexpr float kLineUnits = 11.0f;
    std::vector<PendingGlyph> pending;
    // stb_easy_font writes 16 bytes a vertex, three floats and a colour, so a vertex takes 4 slots
    // here and a quad 16. The buffer holds 256 quads.
    std::vector<float> quads(4096);
    for (char32_t c = 32; c < 127; ++c) {
        char text[2] = {static_cast<char>(c), 0};
        const int count = stb_easy_font_print(0, 0, text, nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(float)));
        const float advance = static_cast<float>(stb_easy_font_width(text));
        PendingGlyph g{c, {}, advance * kUnit};
        if (count > 0) {
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (int q = 0; q < count * 4; ++q) {
                minX = std::min(minX, quads[q * 4]);
                maxX = std::max(maxX, quads[q * 4]);
                minY = std::min(minY, quads[q * 4 + 1]);
                maxY = std::max(maxY, quads[q * 4 + 1]);
            }
            // Four texels per unit plus padding on both sides: a shape 5 units wide takes 5 * 4 +
            // 12 = 32 texels.
            const int w = static_cast<int>(std::ceil((maxX - minX) * kUnit)) + 2 * kPadding;
            const int h = static_cast<int>(std::ceil((maxY - minY) * kUnit)) + 2 * kPadding;
            std::vector<std::uint8_t> inside(static_cast<std::size_t>(w) * h, 0);
            for (int q = 0; q < count; ++q) {
                const float* v = &quads[q * 16];
                // Slots 0 and 8 are the x of the first and third vertices, which are opposite
                // corners; min and max make their order irrelevant.
                const int x0 = static_cast<int>((std::min(v[0], v[8]) - minX) * kUnit) + kPadding;
                const int x1 = static_cast<int>((std::max(v[0], v[8]) - minX) * kUnit) + kPadding;
                const int y0 = static_cast<int>((std::min(v[1], v[9]) - minY) * kUnit) + kPadding;
                const int y1 = static_cast<int>((std::max(v[1], v[9]) - minY) * kUnit) + kPadding;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) inside[static_cast<std::size_t>(y) * w + x] = 255;
            }
            // The font's y grows downward, so a shape starting at y = 0 rises 7 units above the
            // baseline: top = 28 + 6 = 34.
            Bitmap bitmap{w, h, DistanceFieldFromCoverage(inside, w, h, kValuePerTexel),
                          static_cast<int>(minX * kUnit) - kPadding, static_cast<int>((kBaseline - minY) * kUnit) + kPadding};
            g.bitmap = std::move(bitmap);
        }
        pending.push_back(std::move(g));
    }
    // 8 units above the baseline and 3 below make 32 + 12 = 44 texels, the same line height as a
    // TrueType atlas.
    return FontAtlasBuilder::Assemble("built-in", pending, (kBaseline + 1.0f) * kUnit,
                                      (kLineUnits - kBaseline - 1.0f) * kUnit);
}

const Glyph& FontAtlas::Find(char32_t c) const {
    const auto it = _glyphs.find(c);
    return it != _glyphs.end() ? it->second : _missing;
}

} // namespace engine::internal
