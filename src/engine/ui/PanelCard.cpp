/*
 * Paints the frame of a popup from stacked shapes, back to front, because each later fill covers
 * the earlier ones. PanelCard lays down the card, then the ribbon with its title, and hands back
 * the rectangle left for the caller's content. Backdrop dims the visible area and reports taps on
 * it.
 */
#include "engine/ui/PanelCard.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>

namespace engine::ui {

Rect PanelCard(UiFrame& ui, const Rect& rect, std::string_view title, const PanelCardStyle& style) {
    const UiTheme& theme = ui.Theme();
    const Color header = ToneColor(theme, style.header);
    // A card 40 units tall gets a radius of 20 instead of the default 30.
    const float r = std::min(style.rounding, rect.Height() * 0.5f);
    SoftShadow(ui, rect, r, theme.shadow.WithAlpha(1.6f), theme.shadowSpread * 2.2f, {0.0f, 12.0f});
    FillRect(ui, rect.Expanded(theme.outline + 1.0f), theme.ink, r + theme.outline);
    FillGradient(ui, rect, theme.paper, theme.paperShade, r);

    // The ribbon sits on the top edge, a little wider than the card.
    const Rect ribbon{{rect.min.x + 34.0f, rect.min.y - style.headerHeight * 0.42f},
                      {rect.max.x - 34.0f, rect.min.y + style.headerHeight * 0.58f}};
    const float ribbonRounding = ribbon.Height() * 0.32f;
    SoftShadow(ui, ribbon, ribbonRounding, theme.shadow, theme.shadowSpread, {0.0f, 5.0f});
    FillRect(ui, ribbon.Expanded(theme.outline), theme.ink, ribbonRounding + theme.outline);
    // This darker copy, 6 units lower, has to come before the ribbon's own gradient, which then
    // leaves just its lower edge showing.
    FillRect(ui, ribbon.Translated({0.0f, 6.0f}), header.Shade(-0.35f), ribbonRounding);
    FillGradient(ui, ribbon, header.Shade(0.3f), header.Shade(-0.05f), ribbonRounding);
    FillRect(ui, {ribbon.min + glm::vec2(ribbonRounding, 5.0f), {ribbon.max.x - ribbonRounding, ribbon.Center().y}},
             Color::Hex(0xFFFFFF, 60), ribbonRounding * 0.5f);
    LabelStyle text;
    text.size = style.titleSize;
    text.outline = header.Shade(-0.6f);
    text.outlineWidth = 3.0f;
    text.shadow = header.Shade(-0.6f).WithAlpha(0.7f);
    text.shadowOffset = {0.0f, 3.5f};
    Label(ui, ribbon.Expanded({-ribbonRounding, -4.0f}), title, text);

    // With the default header height of 74 the ribbon ends 42.92 below the card's top, so content
    // starts at 56.92; the card must be taller than 82.92 to leave any content height.
    return {{rect.min.x + 28.0f, ribbon.max.y + 14.0f}, rect.max - glm::vec2(28.0f, 26.0f)};
}

bool Backdrop(UiFrame& ui, WidgetId id, float opacity) {
    FillRect(ui, ui.VisibleArea(), Color::Hex(0x050A1E).WithAlpha(0.62f * std::clamp(opacity, 0.0f, 1.0f)));
    return ui.CatchLayerBackground(id);
}

} // namespace engine::ui
