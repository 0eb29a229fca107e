#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <string_view>

// Drawing primitives of the widget kit, in design units, under the frame's transform and
// opacity. Widgets and panels draw through these; nothing else touches ImDrawList.
namespace engine::ui {

enum class Corners { All, Top, Bottom, Left, Right, None };

void FillRect(UiFrame& ui, const Rect& rect, Color color, float rounding = 0.0f, Corners corners = Corners::All);
// A vertical gradient from `top` to `bottom` (the alpha of `top` is used for both).
void FillGradient(UiFrame& ui, const Rect& rect, Color top, Color bottom, float rounding = 0.0f,
                  Corners corners = Corners::All);
void StrokeRect(UiFrame& ui, const Rect& rect, Color color, float rounding, float thickness);
// A soft shadow around `rect`: layers fading out over `spread`, moved by `offset`.
void SoftShadow(UiFrame& ui, const Rect& rect, float rounding, Color color, float spread, glm::vec2 offset = {0, 0});

void FillCircle(UiFrame& ui, glm::vec2 center, float radius, Color color);
void FillCircleGradient(UiFrame& ui, glm::vec2 center, float radius, Color top, Color bottom);
void StrokeCircle(UiFrame& ui, glm::vec2 center, float radius, Color color, float thickness);
// An arc from angle `from` to `to` (radians, 0 pointing right, growing clockwise on screen).
void Arc(UiFrame& ui, glm::vec2 center, float radius, float from, float to, Color color, float thickness);
void Line(UiFrame& ui, glm::vec2 from, glm::vec2 to, Color color, float thickness);
// A closed convex polygon, for badges and icons made of shapes.
void FillConvex(UiFrame& ui, const glm::vec2* points, int count, Color color);
// A five-pointed star.
void FillStar(UiFrame& ui, glm::vec2 center, float outerRadius, float innerRadius, Color color);

// Plain single-line text at `topLeft`, `size` design units tall; no tags, no outline.
void DrawText(UiFrame& ui, glm::vec2 topLeft, std::string_view text, float size, Color color);
glm::vec2 MeasureText(const UiFrame& ui, std::string_view text, float size);

} // namespace engine::ui
