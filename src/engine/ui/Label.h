#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <cfloat>
#include <string_view>

namespace engine::ui {

enum class VAlign { Top, Middle, Bottom };

struct LabelStyle {
    float size = 28.0f;                         // design units, the height of a line
    Color color = Color::Hex(0xFFFFFF);
    Color outline = Color::Hex(0x1C2748);
    float outlineWidth = 2.5f;                  // 0: no outline
    Color shadow = Color::Hex(0x0A1030, 110);   // alpha 0: no shadow
    glm::vec2 shadowOffset{0.0f, 2.5f};
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;                          // break lines at spaces to fit the width
    bool shrinkToFit = true;                    // scale the text down (to 40 % at most) when it does not fit
    float lineSpacing = 1.05f;
};

// Text with an outline and a drop shadow, the game's label. Accepts the markup of
// ParseRichText and line breaks; aligned inside `rect`.
void Label(UiFrame& ui, const Rect& rect, std::string_view text, const LabelStyle& style = {});
// The size the text would take, wrapped at `maxWidth` when the style wraps.
glm::vec2 MeasureLabel(const UiFrame& ui, std::string_view text, const LabelStyle& style, float maxWidth = FLT_MAX);

} // namespace engine::ui
