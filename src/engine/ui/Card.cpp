#include "engine/ui/Card.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265f;

void DrawPadlock(UiFrame& ui, glm::vec2 center, float size, const UiTheme& theme) {
    const Rect body = Rect::FromCenter(center + glm::vec2(0.0f, size * 0.18f), {size * 0.8f, size * 0.6f});
    // The shackle is the upper half circle, as y grows downward. It is stroked twice, dark at 0.2
    // and light at 0.1 of the size, which leaves a dark edge of 0.05 on either side. The body
    // comes afterwards and covers its lower ends.
    Arc(ui, {center.x, body.min.y}, size * 0.26f, kPi, 2.0f * kPi, theme.ink, size * 0.2f);
    Arc(ui, {center.x, body.min.y}, size * 0.26f, kPi, 2.0f * kPi, Color::Hex(0xE8EDF5), size * 0.1f);
    FillRect(ui, body.Expanded(theme.outline), theme.ink, size * 0.14f);
    FillGradient(ui, body, theme.yellow.Shade(0.2f), theme.orange, size * 0.12f);
    FillCircle(ui, body.Center() - glm::vec2(0.0f, size * 0.04f), size * 0.08f, theme.ink);
}

} // namespace

void DrawCard(UiFrame& ui, const Rect& rect, const CardFace& face) {
    const UiTheme& theme = ui.Theme();
    const Color frame = face.frame;
    const float unit = std::min(rect.Width(), rect.Height() * 0.75f) / 150.0f;   // the look is drawn for 150 wide
    const float rounding = 18.0f * unit;

    if (face.highlighted) SoftShadow(ui, rect, rounding, theme.yellow.WithAlpha(0.9f), 26.0f * unit);
    SoftShadow(ui, rect, rounding, theme.shadow, theme.shadowSpread * 1.2f * unit, {0.0f, 7.0f * unit});
    FillRect(ui, rect.Expanded(theme.outline), face.highlighted ? theme.yellow.Shade(-0.2f) : theme.ink,
             rounding + theme.outline);
    FillGradient(ui, rect, frame.Shade(0.35f), frame.Shade(-0.2f), rounding);

    const Rect inner = rect.Expanded(-7.0f * unit);
    const float innerRounding = rounding * 0.65f;
    FillGradient(ui, inner, Color::Hex(0xFFFFFF), Color::Mix(Color::Hex(0xFFFFFF), frame, 0.28f), innerRounding);
    // Rays of light behind the icon.
    const glm::vec2 iconCenter{inner.Center().x, inner.min.y + inner.Height() * 0.4f};
    FillCircle(ui, iconCenter, inner.Width() * 0.42f, frame.WithAlpha(0.16f));
    FillCircle(ui, iconCenter, inner.Width() * 0.32f, frame.WithAlpha(0.18f));
    const float iconSide = std::min(inner.Width() * 0.72f, inner.Height() * 0.56f);
    Image(ui, Rect::FromCenter(iconCenter, {iconSide, iconSide}), face.icon);

    const Rect band{{inner.min.x, inner.min.y + inner.Height() * 0.76f}, inner.max};
    FillGradient(ui, band, frame.Shade(-0.1f), frame.Shade(-0.35f), innerRounding, Corners::Bottom);
    LabelStyle title;
    title.size = 22.0f * unit;
    title.outline = frame.Shade(-0.65f);
    title.outlineWidth = 2.0f * unit;
    title.shadowOffset = {0.0f, 2.0f * unit};
    Label(ui, band.Expanded({-5.0f * unit, 0.0f}), face.title, title);

    if (!face.badge.empty()) {
        const Rect badge = Rect::FromSize(rect.min + glm::vec2(-8.0f, -10.0f) * unit, glm::vec2(74.0f, 32.0f) * unit);
        SoftShadow(ui, badge, badge.Height() * 0.5f, theme.shadow, 8.0f * unit, {0.0f, 3.0f * unit});
        FillRect(ui, badge.Expanded(theme.outline), theme.ink, badge.Height() * 0.5f + theme.outline);
        FillGradient(ui, badge, theme.yellow.Shade(0.25f), theme.orange, badge.Height() * 0.5f);
        LabelStyle level;
        level.size = 20.0f * unit;
        level.outline = theme.orange.Shade(-0.6f);
        level.outlineWidth = 2.0f * unit;
        level.shadow.a = 0;
        Label(ui, badge.Expanded({-6.0f * unit, 0.0f}), face.badge, level);
    }
    if (face.locked) {
        FillRect(ui, rect, theme.ink.WithAlpha(0.55f), rounding);
        DrawPadlock(ui, rect.Center() - glm::vec2(0.0f, rect.Height() * 0.05f), 54.0f * unit, theme);
    }
}

// `enabled` affects input alone, and face.locked affects looks alone: a locked card still reports
// clicks unless the caller also passes enabled = false. As with the big button, the hit area is
// the unscaled `rect`.
bool CardButton::Draw(UiFrame& ui, const Rect& rect, const CardFace& face, bool enabled) {
    const Interaction input = Interact(ui, ui.Id(this), rect, enabled);
    _press.Advance(input.held && input.hovered ? 0.93f : 1.0f, ui.Dt(), 900.0f, 22.0f);
    DrawCard(ui, rect.Scaled(_press.value), face);
    return input.clicked;
}

} // namespace engine::ui
