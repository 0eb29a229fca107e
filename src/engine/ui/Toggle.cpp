/*
 * Flips the caller's value on a click and slides a knob towards the matching end. _knob runs from
 * 0 (off) to 1 (on) and drives the track colour, the visible text and the knob's position
 * together; _squash follows the press and widens the knob. Both carry over between frames, so one
 * object should serve one switch.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool Toggle::Draw(UiFrame& ui, const Rect& rect, bool& value, std::string_view onText, std::string_view offText,
                  bool enabled) {
    const UiTheme& theme = ui.Theme();
    const Interaction input = Interact(ui, ui.Id(this), rect, enabled);
    // The flip precedes the target below, so the knob starts moving in the frame of the click.
    if (input.clicked) value = !value;
    const float target = value ? 1.0f : 0.0f;
    // A negative _knob means no position yet: it takes the target at once, without a slide.
    if (_knob < 0.0f) _knob = target;
    // Exponential approach: about 0.12 s to settle, the same at any frame rate.
    const float follow = 1.0f - std::exp(-ui.Dt() * 22.0f);
    _knob += (target - _knob) * follow;
    // The approach only gets ever closer, so the last thousandth is closed here.
    if (std::abs(target - _knob) < 1e-3f) _knob = target;
    _squash += ((input.held ? 1.0f : 0.0f) - _squash) * follow;

    const float radius = rect.Height() * 0.5f;
    const Color on = enabled ? theme.green : theme.disabled;
    const Color off = Color::Hex(0xC5CEDD);
    const Color track = Color::Mix(off, on, _knob);
    SoftShadow(ui, rect, radius, theme.shadow, theme.shadowSpread * 0.6f, {0.0f, 3.0f});
    FillRect(ui, rect.Expanded(theme.outline), theme.ink, radius + theme.outline);
    FillGradient(ui, rect, track.Shade(-0.18f), track.Shade(0.12f), radius);   // inset: dark at the top

    LabelStyle text;
    text.size = rect.Height() * 0.42f;
    text.outlineWidth = 1.5f;
    text.shadow.a = 0;
    const float knobRadius = radius - 4.0f;
    // The text changes when the knob passes the middle, and each text's rect leaves out the end
    // where its knob comes to rest.
    if (!onText.empty() && _knob > 0.5f) {
        text.outline = on.Shade(-0.5f);
        Label(ui, {rect.min + glm::vec2(radius * 0.5f, 0.0f), rect.max - glm::vec2(knobRadius * 2.0f + 6.0f, 0.0f)},
              onText, text);
    } else if (!offText.empty() && _knob <= 0.5f) {
        text.outline = off.Shade(-0.55f);
        Label(ui, {rect.min + glm::vec2(knobRadius * 2.0f + 6.0f, 0.0f), rect.max - glm::vec2(radius * 0.5f, 0.0f)},
              offText, text);
    }

    const float travel = rect.Width() - 2.0f * radius;
    const glm::vec2 center{rect.min.x + radius + travel * _knob, rect.Center().y};
    // At a height of 40 the knob's radius is 16 and a full press adds 4 on both sides, so a
    // resting knob just reaches the end of the track.
    const float stretch = knobRadius * 0.25f * _squash;
    const Rect knob{center - glm::vec2(knobRadius + stretch, knobRadius), center + glm::vec2(knobRadius + stretch, knobRadius)};
    SoftShadow(ui, knob, knobRadius, theme.shadow, 6.0f, {0.0f, 2.5f});
    FillGradient(ui, knob, Color::Hex(0xFFFFFF), Color::Hex(0xDCE4F0), knobRadius);
    StrokeRect(ui, knob, theme.ink.WithAlpha(0.35f), knobRadius, 1.5f);
    return input.clicked;
}

} // namespace engine::ui
