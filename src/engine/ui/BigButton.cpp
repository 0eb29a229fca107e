/*
 * Draws an animated push button and reports its clicks. Each Draw() call first reads the pointer,
 * then advances the press spring and the hover value by the frame's time, and derives the sizes,
 * offsets and colours from those two. The layers are painted back to front, so the order of the
 * paint calls is part of the look.
 */
#include "engine/ui/BigButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kStiffness = 900.0f;   // 1/s^2: a quick press
// Critical damping for this stiffness would be 2 * sqrt(900) = 60; the further below that, the
// larger the overshoot.
constexpr float kDamping = 22.0f;      // 1/s: under-damped, so the release overshoots a little

} // namespace

Color ToneColor(const UiTheme& theme, Tone tone) {
    switch (tone) {
    case Tone::Orange: return theme.orange;
    case Tone::Green: return theme.green;
    case Tone::Blue: return theme.blue;
    case Tone::Pink: return theme.pink;
    case Tone::Purple: return theme.purple;
    case Tone::Yellow: return theme.yellow;
    }
    // Reached when `tone` holds a value outside the enum.
    return theme.orange;
}

bool BigButton::Draw(UiFrame& ui, const Rect& rect, std::string_view label, bool enabled) {
    const UiTheme& theme = ui.Theme();
    const Interaction input = Interact(ui, ui.Id(this), rect, enabled);
    // Sliding off the button while still holding lets it spring back up.
    const bool pressedLook = input.held && input.hovered;
    _press.Advance(pressedLook ? kPressedScale : 1.0f, ui.Dt(), kStiffness, kDamping);
    // Closes a share of the remaining gap each frame: at 1/60 s that is 12/60 = 0.2 of it. The cap
    // at 1 makes a long frame land on the target instead of going past it.
    _hover += ((input.hovered && enabled ? 1.0f : 0.0f) - _hover) * std::min(1.0f, ui.Dt() * 12.0f);

    const Color base = enabled ? _style.face.value_or(ToneColor(theme, _style.tone)) : theme.disabled;
    const Color face = base.Shade(0.08f * _hover);
    const float lip = theme.buttonLip;
    // How far the button is pushed in: scale 1 gives 0, 0.95 gives 0.5 and 0.9 gives 1. The clamp
    // matters because the spring overshoots in both directions.
    const float depth = std::clamp((1.0f - _press.value) / (1.0f - kPressedScale), 0.0f, 1.0f);

    // Only the drawing shrinks. Interact() gets the full `rect`, so a press near the edge does not
    // lose the pointer as the button gets smaller.
    const Rect body = rect.Scaled(_press.value);
    const float rounding = std::min(_style.rounding, body.Height() * 0.5f);
    // The top of the face moves down by up to 70% of the lip while its bottom edge stays one lip
    // above the body's, so the face looks pushed in.
    const Rect faceRect{body.min + glm::vec2(0.0f, depth * lip * 0.7f), body.max - glm::vec2(0.0f, lip)};

    SoftShadow(ui, body, rounding, theme.shadow, theme.shadowSpread * (1.2f - 0.6f * depth), {0.0f, 6.0f - 3.0f * depth});
    FillRect(ui, body.Expanded(theme.outline), theme.ink, rounding + theme.outline);
    FillRect(ui, body, base.Shade(-0.38f), rounding);
    FillGradient(ui, faceRect, face.Shade(0.28f), face.Shade(-0.04f), rounding);
    // Gloss on the upper half of the face.
    const Rect gloss{faceRect.min + glm::vec2(rounding * 0.45f, 4.0f),
                     {faceRect.max.x - rounding * 0.45f, faceRect.min.y + faceRect.Height() * 0.46f}};
    FillGradient(ui, gloss, Color::Hex(0xFFFFFF, 110), Color::Hex(0xFFFFFF, 18), rounding * 0.6f);

    Rect textRect = faceRect.Expanded({-rounding * 0.4f, 0.0f});
    if (!_style.icon.empty()) {
        const float side = faceRect.Height() * 0.72f;
        const Rect iconRect = Rect::FromCenter({faceRect.min.x + rounding * 0.4f + side * 0.55f, faceRect.Center().y},
                                               {side, side});
        Image(ui, iconRect, _style.icon, enabled ? Color{} : Color::Hex(0xFFFFFF, 150));
        // The label gives up the space of the icon and is laid out in what remains to its right.
        textRect.min.x = iconRect.max.x + 4.0f;
    }
    LabelStyle text;
    text.size = _style.fontSize;
    text.color = enabled ? Color::Hex(0xFFFFFF) : Color::Hex(0xF2F4F8);
    text.outline = base.Shade(-0.6f);
    text.outlineWidth = 2.5f;
    text.shadow = base.Shade(-0.6f).WithAlpha(0.6f);
    text.shadowOffset = {0.0f, 2.5f};
    Label(ui, textRect, label, text);
    return input.clicked;
}

} // namespace engine::ui
