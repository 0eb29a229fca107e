/*
 * Draws the bar in layers: shadow, ink outline, dark track, coloured fill with its gloss, then the
 * label on top. The fill's width and opacity are worked out from the fraction on each call, and no
 * state is kept.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void ProgressBar(UiFrame& ui, const Rect& rect, float fraction, std::string_view label, const ProgressBarStyle& style) {
    const UiTheme& theme = ui.Theme();
    // A NaN or infinite fraction, such as a division by a zero goal, draws an empty bar.
    const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    const float radius = rect.Height() * 0.5f;
    const Color fill = style.fill.value_or(theme.green);

    SoftShadow(ui, rect, radius, theme.shadow, theme.shadowSpread * 0.6f, {0.0f, 3.0f});
    FillRect(ui, rect.Expanded(theme.outline), theme.ink, radius + theme.outline);
    FillGradient(ui, rect, Color::Hex(0x2A3560), Color::Hex(0x45527E), radius);

    const Rect inner = rect.Expanded(-3.0f);
    const float innerRadius = inner.Height() * 0.5f;
    const float width = inner.Width() * f;
    if (width > 0.0f) {
        // A fill narrower than it is tall would lose its round ends; it fades in instead.
        const float shown = std::max(width, inner.Height());
        // With an inner area 200 by 20 and a fraction of 0.05, width is 10, shown is 20 and alpha
        // is 0.5; from a fraction of 0.1 on, width is used as it is.
        const float alpha = std::min(1.0f, width / inner.Height());
        const Rect bar{inner.min, {inner.min.x + shown, inner.max.y}};
        FillGradient(ui, bar, fill.Shade(0.32f).WithAlpha(alpha), fill.Shade(-0.12f), innerRadius);
        const Rect gloss{bar.min + glm::vec2(innerRadius * 0.6f, 2.0f),
                         {bar.max.x - innerRadius * 0.6f, bar.min.y + bar.Height() * 0.42f}};
        if (gloss.Width() > 0.0f) {
            FillRect(ui, gloss, Color::Hex(0xFFFFFF, static_cast<std::uint8_t>(90 * alpha)), gloss.Height() * 0.5f);
        }
    }
    if (!label.empty()) {
        LabelStyle text;
        text.size = style.labelSize > 0.0f ? style.labelSize : rect.Height() * 0.6f;
        text.outlineWidth = 2.0f;
        text.shadow.a = 0;
        // The inset by the radius keeps the text off the round ends.
        Label(ui, rect.Expanded({-radius, 0.0f}), label, text);
    }
}

} // namespace engine::ui
