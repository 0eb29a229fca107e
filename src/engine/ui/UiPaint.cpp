/*
 * Turns rectangles, circles, lines, polygons and text given in design units into calls on ImGui's
 * draw list. A drawing function first drops input that would be invisible, then maps positions
 * with ToScreen and lengths with ToScreenLength, packs the colour through the frame and appends to
 * its current list. Nothing is kept between calls, so the order of calls is the painting order.
 * Shadows and stars are composed from the simpler fills, and MeasureText stays in design units so
 * that layouts can use its result directly.
 */
#include "engine/ui/UiPaint.h"

#include "engine/ui/UiFonts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>

namespace engine::ui {
namespace {

ImVec2 Im(glm::vec2 v) { return {v.x, v.y}; }

ImDrawFlags CornerFlags(Corners corners) {
    switch (corners) {
    case Corners::All: return ImDrawFlags_RoundCornersAll;
    case Corners::Top: return ImDrawFlags_RoundCornersTop;
    case Corners::Bottom: return ImDrawFlags_RoundCornersBottom;
    case Corners::Left: return ImDrawFlags_RoundCornersLeft;
    case Corners::Right: return ImDrawFlags_RoundCornersRight;
    case Corners::None: return ImDrawFlags_RoundCornersNone;
    }
    // Reached only by a value outside the enumerators, which then rounds all four corners.
    return ImDrawFlags_RoundCornersAll;
}

// ImGui draws nothing sensible for inverted or empty rectangles; skip them.
bool Drawable(const Rect& screen) { return screen.max.x > screen.min.x && screen.max.y > screen.min.y; }

} // namespace

void FillRect(UiFrame& ui, const Rect& rect, Color color, float rounding, Corners corners) {
    const Rect screen = ui.ToScreen(rect);
    if (!Drawable(screen) || color.a == 0) return;
    ui.DrawList()->AddRectFilled(Im(screen.min), Im(screen.max), ui.Pack(color), ui.ToScreenLength(rounding),
                                 CornerFlags(corners));
}

void FillGradient(UiFrame& ui, const Rect& rect, Color top, Color bottom, float rounding, Corners corners) {
    const Rect screen = ui.ToScreen(rect);
    // The top colour's alpha serves the whole gradient, so a fully transparent top draws nothing,
    // whatever the bottom is.
    if (!Drawable(screen) || top.a == 0) return;
    ImDrawList* list = ui.DrawList();
    // Remembers where this shape's vertices begin, so that the recolouring below leaves earlier
    // shapes in the list alone.
    const int first = list->VtxBuffer.Size;
    list->AddRectFilled(Im(screen.min), Im(screen.max), ui.Pack(top), ui.ToScreenLength(rounding),
                        CornerFlags(corners));
    // Replaces the vertices' RGB by their height between the two points and keeps their alpha. The
    // anti-aliased fringe, which ImGui makes from transparent vertices, therefore stays soft.
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(list, first, list->VtxBuffer.Size, Im(screen.min),
                                                  {screen.min.x, screen.max.y}, ui.Pack(top.WithAlpha(1.0f)),
                                                  ui.Pack(bottom.WithAlpha(1.0f)));
}

void StrokeRect(UiFrame& ui, const Rect& rect, Color color, float rounding, float thickness) {
    const Rect screen = ui.ToScreen(rect);
    if (!Drawable(screen) || color.a == 0) return;
    ui.DrawList()->AddRect(Im(screen.min), Im(screen.max), ui.Pack(color), ui.ToScreenLength(rounding),
                           ImDrawFlags_RoundCornersAll, ui.ToScreenLength(thickness));
}

void SoftShadow(UiFrame& ui, const Rect& rect, float rounding, Color color, float spread, glm::vec2 offset) {
    constexpr int kLayers = 6;
    if (color.a == 0 || spread <= 0.0f) return;
    // Equal layers whose coverage adds up to the colour's alpha in the middle and thins out
    // towards the edge, where fewer of them overlap.
    const float total = color.a / 255.0f;
    // Six layers of alpha a stack up to 1 - (1 - a)^6; this solves that for a. A total of 0.5
    // gives about 0.11 a layer. The cap at 0.99 matters for opaque colours: a total of 1 would
    // make the layers opaque too, and the soft edge would be gone.
    const float layerAlpha = 1.0f - std::pow(1.0f - std::min(total, 0.99f), 1.0f / kLayers);
    // WithAlpha multiplies the alpha the colour already has, so the total is divided out first. An
    // alpha of 128 ends up as 28 in a layer.
    const Color layer = color.WithAlpha(layerAlpha / std::max(total, 1e-3f));
    const Rect base = rect.Translated(offset);
    for (int i = 0; i < kLayers; ++i) {
        // For a spread of 10 the layers grow from about -2.7 to +5.7 in steps of 1.7. The smallest
        // ones lie inside the rectangle, and the corner radius changes by the same amount to keep
        // the corners concentric.
        const float grow = spread * (static_cast<float>(i) + 0.5f) / kLayers - spread * 0.35f;
        FillRect(ui, base.Expanded(grow), layer, std::max(0.0f, rounding + grow));
    }
}

void FillCircle(UiFrame& ui, glm::vec2 center, float radius, Color color) {
    if (radius <= 0.0f || color.a == 0) return;
    ui.DrawList()->AddCircleFilled(Im(ui.ToScreen(center)), ui.ToScreenLength(radius), ui.Pack(color));
}

void FillCircleGradient(UiFrame& ui, glm::vec2 center, float radius, Color top, Color bottom) {
    if (radius <= 0.0f || top.a == 0) return;
    ImDrawList* list = ui.DrawList();
    const int first = list->VtxBuffer.Size;
    const glm::vec2 c = ui.ToScreen(center);
    const float r = ui.ToScreenLength(radius);
    list->AddCircleFilled(Im(c), r, ui.Pack(top));
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(list, first, list->VtxBuffer.Size, {c.x, c.y - r}, {c.x, c.y + r},
                                                  ui.Pack(top.WithAlpha(1.0f)), ui.Pack(bottom.WithAlpha(1.0f)));
}

void StrokeCircle(UiFrame& ui, glm::vec2 center, float radius, Color color, float thickness) {
    if (radius <= 0.0f || color.a == 0) return;
    // A segment count of 0 lets ImGui choose one that suits the radius on screen.
    ui.DrawList()->AddCircle(Im(ui.ToScreen(center)), ui.ToScreenLength(radius), ui.Pack(color), 0,
                             ui.ToScreenLength(thickness));
}

void Arc(UiFrame& ui, glm::vec2 center, float radius, float from, float to, Color color, float thickness) {
    if (radius <= 0.0f || color.a == 0) return;
    ImDrawList* list = ui.DrawList();
    list->PathArcTo(Im(ui.ToScreen(center)), ui.ToScreenLength(radius), from, to);
    // The flag leaves the path open, so the ends are not joined. PathStroke also empties the path,
    // ready for the next shape.
    list->PathStroke(ui.Pack(color), ImDrawFlags_None, ui.ToScreenLength(thickness));
}

void Line(UiFrame& ui, glm::vec2 from, glm::vec2 to, Color color, float thickness) {
    if (color.a == 0) return;
    ui.DrawList()->AddLine(Im(ui.ToScreen(from)), Im(ui.ToScreen(to)), ui.Pack(color), ui.ToScreenLength(thickness));
}

// Points go clockwise on screen, as ImGui's anti-aliased fill expects. Fewer than three draw
// nothing.
void FillConvex(UiFrame& ui, const glm::vec2* points, int count, Color color) {
    if (count < 3 || color.a == 0) return;
    constexpr int kMaxPoints = 32;
    ImVec2 screen[kMaxPoints];
    // Corners past the 32nd are dropped, which keeps the loop inside the fixed array.
    count = std::min(count, kMaxPoints);
    for (int i = 0; i < count; ++i) screen[i] = Im(ui.ToScreen(points[i]));
    ui.DrawList()->AddConvexPolyFilled(screen, count, ui.Pack(color));
}

void FillStar(UiFrame& ui, glm::vec2 center, float outerRadius, float innerRadius, Color color) {
    // A star is not convex: a pentagon in the middle and five convex points around it.
    constexpr float kPi = 3.14159265f;
    glm::vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes clockwise in steps of 36 degrees, with outer corners at even
        // indices and inner ones at odd indices.
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = (i % 2 == 0) ? outerRadius : innerRadius;
        corners[i] = center + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
    }
    glm::vec2 inner[5];
    for (int i = 0; i < 5; ++i) inner[i] = corners[i * 2 + 1];
    FillConvex(ui, inner, 5, color);
    for (int i = 0; i < 5; ++i) {
        // A point of the star spans the inner corners before and after its tip. Adding 9 modulo 10
        // steps back by one without going negative: tip 0 uses corners 9, 0 and 1.
        const glm::vec2 tip[3] = {corners[(i * 2 + 9) % 10], corners[i * 2], corners[i * 2 + 1]};
        FillConvex(ui, tip, 3, color);
    }
}

void DrawText(UiFrame& ui, glm::vec2 topLeft, std::string_view text, float size, Color color) {
    // Dividing by the UI scale leaves just the enlargement of the frame's transform, so Pick gets
    // a design size. At UI scale 1.5 under a transform of 2, text of size 20 picks the font for 40
    // and is drawn 60 screen units tall.
    ImFont* font = ui.Fonts().Pick(size * ui.ToScreenLength(1.0f) / ui.Scale().scale);
    if (!font || text.empty() || color.a == 0) return;
    ui.DrawList()->AddText(font, ui.ToScreenLength(size), Im(ui.ToScreen(topLeft)), ui.Pack(color), text.data(),
                           text.data() + text.size());
}

// The result ignores the frame's transform. Empty text, or no font, still reports a height of
// `size`, so a layout keeps its line.
glm::vec2 MeasureText(const UiFrame& ui, std::string_view text, float size) {
    ImFont* font = ui.Fonts().Pick(size);
    if (!font || text.empty()) return {0.0f, size};
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {extent.x, extent.y};
}

} // namespace engine::ui
