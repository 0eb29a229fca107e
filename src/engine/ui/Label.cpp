/*
 * Lays out rich text and draws it into a rectangle. MakeLayout parses the text into runs, cuts the
 * runs into words, spaces and newlines, and groups these pieces into lines; MeasureLabel stops
 * there, while Label goes on to shrink, align and draw. Piece sizes stay in unshrunk design units
 * throughout, so shrinking needs only new line breaks and a factor when placing, not new
 * measuring.
 */
#include "engine/ui/Label.h"

#include "engine/ui/RichText.h"
#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

constexpr float kMinShrink = 0.4f;
constexpr float kBoldShift = 0.035f;   // of the size: the second stroke of faux bold

// Points into the runs of its Layout. Moving a Layout keeps the pointers good because the vector's
// storage moves along; copying one would leave the copy's pieces tied to the original's runs.
struct Piece {
    const TextRun* run;
    std::string_view text;
    float size;     // design units, before shrinking
    float width;    // design units, before shrinking
    bool space;
    bool newline;
};

struct Line {
    std::size_t first = 0, end = 0;   // pieces [first, end)
    float width = 0.0f;
    float height = 0.0f;
};

struct Layout {
    std::vector<TextRun> runs;
    std::vector<Piece> pieces;
    std::vector<Line> lines;
    glm::vec2 size{0.0f};
};

float PieceWidth(const UiFrame& ui, std::string_view text, float size, bool bold) {
    ImFont* font = ui.Fonts().Pick(size);
    if (!font || text.empty()) return 0.0f;
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    // The second stroke of bold is shifted to the right, so it adds width: 1.4 at size 40.
    return width + (bold ? size * kBoldShift : 0.0f);
}

void SplitPieces(const UiFrame& ui, Layout& layout, float baseSize) {
    for (const TextRun& run : layout.runs) {
        const float size = std::max(1.0f, run.SizeFor(baseSize));
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest[0] == '\n') {
                layout.pieces.push_back({&run, rest.substr(0, 1), size, 0.0f, false, true});
                rest.remove_prefix(1);
                continue;
            }
            const bool space = rest[0] == ' ';
            std::size_t length = 0;
            while (length < rest.size() && rest[length] != '\n' && (rest[length] == ' ') == space) ++length;
            // Two words with two spaces between them give three pieces, the spaces being one.
            // Words are not cut to fit, but the end of a run always ends a piece.
            const std::string_view text = rest.substr(0, length);
            layout.pieces.push_back({&run, text, size, PieceWidth(ui, text, size, run.bold && !space), space, false});
            rest.remove_prefix(length);
        }
    }
}

void BreakLines(Layout& layout, float maxWidth, bool wrap, float lineSpacing, float baseSize) {
    layout.lines.clear();
    Line line;
    float trailingSpace = 0.0f;
    auto finish = [&](std::size_t end) {
        line.end = end;
        // Spaces at the end do not count, so centred and right-aligned lines sit by their visible
        // text.
        line.width -= trailingSpace;
        // A blank line has no piece to set its height and takes the base size.
        if (line.height == 0.0f) line.height = baseSize;
        line.height *= lineSpacing;
        layout.lines.push_back(line);
        line = Line{end, end, 0.0f, 0.0f};
        trailingSpace = 0.0f;
    };
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const Piece& piece = layout.pieces[i];
        if (piece.newline) {
            finish(i);
            // The newline belongs to neither line: word, newline, word become the lines [0, 1) and
            // [2, 3).
            line.first = line.end = i + 1;
            continue;
        }
        if (piece.space && line.width == 0.0f) {   // no spaces at the start of a line
            // Moves the line's start past the space, or Label would still indent by its width.
            if (line.first == i) line.first = line.end = i + 1;
            continue;
        }
        // Only a line that already has text is broken, so an overlong word gets no blank line
        // before it.
        if (wrap && !piece.space && line.width > 0.0f && line.width - trailingSpace + piece.width > maxWidth) {
            finish(i);
        }
        line.width += piece.width;
        trailingSpace = piece.space ? trailingSpace + piece.width : 0.0f;
        line.height = std::max(line.height, piece.size);
    }
    // The last line is closed even when it is empty, so empty text still measures one line high.
    finish(layout.pieces.size());
    layout.size = {0.0f, 0.0f};
    for (const Line& l : layout.lines) {
        layout.size.x = std::max(layout.size.x, l.width);
        layout.size.y += l.height;
    }
}

Layout MakeLayout(const UiFrame& ui, std::string_view text, const LabelStyle& style, float maxWidth) {
    Layout layout;
    layout.runs = ParseRichText(text);
    SplitPieces(ui, layout, style.size);
    BreakLines(layout, maxWidth, style.wrap, style.lineSpacing, style.size);
    return layout;
}

} // namespace

glm::vec2 MeasureLabel(const UiFrame& ui, std::string_view text, const LabelStyle& style, float maxWidth) {
    return MakeLayout(ui, text, style, maxWidth).size;
}

void Label(UiFrame& ui, const Rect& rect, std::string_view text, const LabelStyle& style) {
    // A fully transparent style colour hides the whole label, even runs with a colour of their
    // own.
    if (text.empty() || style.color.a == 0) return;
    Layout layout = MakeLayout(ui, text, style, rect.Width());
    float shrink = 1.0f;
    if (style.shrinkToFit) {
        // Wrapped text is laid out again at each smaller size: lines get longer as it shrinks.
        for (int attempt = 0; attempt < 6; ++attempt) {
            const float fit = std::min(layout.size.x > 0 ? rect.Width() / (layout.size.x * shrink) : 1.0f,
                                       layout.size.y > 0 ? rect.Height() / (layout.size.y * shrink) : 1.0f);
            if (fit >= 1.0f || shrink <= kMinShrink) break;
            // Unwrapped text 300 wide in 200 needs one step, to about 0.67. Wrapped text loses at
            // most a tenth per step, since fewer lines may already make it fit, and six steps end
            // near 0.53. What is still too big then spills over the rectangle.
            shrink = std::max(kMinShrink, shrink * (style.wrap ? std::max(fit, 0.9f) : fit));
            // Pieces keep their full widths, so the limit grows instead: 180 at a shrink of 0.9
            // allows 200.
            if (style.wrap) BreakLines(layout, rect.Width() / shrink, true, style.lineSpacing, style.size);
        }
    }

    const float totalHeight = layout.size.y * shrink;
    float top = rect.min.y;
    if (style.valign == VAlign::Middle) top = rect.Center().y - totalHeight * 0.5f;
    if (style.valign == VAlign::Bottom) top = rect.max.y - totalHeight;

    // Where each piece goes, in design units, then drawn in passes (shadow, outline, fill) so
    // that no outline covers a neighbouring letter.
    struct Placed {
        const Piece* piece;
        glm::vec2 at;
        float size;
    };
    std::vector<Placed> placed;
    placed.reserve(layout.pieces.size());
    float y = top;
    for (const Line& line : layout.lines) {
        const float lineWidth = line.width * shrink;
        float x = rect.min.x;
        if (style.align == Align::Center) x = rect.Center().x - lineWidth * 0.5f;
        if (style.align == Align::Right) x = rect.max.x - lineWidth;
        const float lineHeight = line.height * shrink;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Piece& piece = layout.pieces[i];
            if (piece.newline) continue;
            // Dividing the line height by lineSpacing below gives back the tallest size, so the
            // extra spacing falls under the text: with sizes 40 and 20 in one unshrunk line, the
            // smaller piece starts 20 lower.
            const float size = piece.size * shrink;
            // Bottom-align sizes within the line (close to a shared baseline for one font).
            if (!piece.space) placed.push_back({&piece, {x, y + lineHeight / style.lineSpacing - size}, size});
            x += piece.width * shrink;
        }
        y += lineHeight;
    }

    ImDrawList* list = ui.DrawList();
    auto draw = [&](const Placed& p, glm::vec2 offset, Color color) {
        ImFont* font = ui.Fonts().Pick(p.size * ui.ToScreenLength(1.0f) / ui.Scale().scale);
        if (!font) return;
        const glm::vec2 at = ui.ToScreen(p.at + offset);
        const std::string_view t = p.piece->text;
        const float sizePx = ui.ToScreenLength(p.size);
        list->AddText(font, sizePx, {at.x, at.y}, ui.Pack(color), t.data(), t.data() + t.size());
        if (p.piece->run->bold) {
            list->AddText(font, sizePx, {at.x + sizePx * kBoldShift, at.y}, ui.Pack(color), t.data(),
                          t.data() + t.size());
        }
    };
    // The outline thins out with the text only down to 0.6, to stay visible: at a shrink of 0.5, a
    // width of 2 becomes 1.2.
    const float outline = style.outlineWidth * std::max(shrink, 0.6f);
    if (style.shadow.a > 0) {
        const glm::vec2 drop = style.shadowOffset * std::max(shrink, 0.6f);
        for (const Placed& p : placed) {
            draw(p, drop, style.shadow);
            if (outline > 0.0f) {
                draw(p, drop + glm::vec2(-outline, 0.0f), style.shadow);
                draw(p, drop + glm::vec2(outline, 0.0f), style.shadow);
            }
        }
    }
    if (outline > 0.0f && style.outline.a > 0) {
        constexpr int kDirections = 8;
        for (const Placed& p : placed) {
            for (int d = 0; d < kDirections; ++d) {
                const float angle = static_cast<float>(d) * 6.2831853f / kDirections;
                draw(p, glm::vec2(std::cos(angle), std::sin(angle)) * outline, style.outline);
            }
        }
    }
    // A run's own colour replaces only the fill; shadow and outline keep the style's.
    for (const Placed& p : placed) draw(p, {0.0f, 0.0f}, p.piece->run->color.value_or(style.color));
}

} // namespace engine::ui
