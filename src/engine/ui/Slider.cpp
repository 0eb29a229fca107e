/*
 * Turns the pointer position into a value while the slider is held, then draws track, fill and
 * knob from that value. Input comes first, so a drag shows in the same frame. Between frames the
 * object keeps just the drag flag and the knob's swelling; the value stays with the caller.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool Slider::Draw(UiFrame& ui, const Rect& rect, float& value, float min, float max, bool enabled) {
    const UiTheme& theme = ui.Theme();
    const float knobRadius = rect.Height() * 0.5f;
    // The knob reaches the ends of the track, so the track is inset by its radius.
    const float left = rect.min.x + knobRadius;
    const float width = std::max(1.0f, rect.Width() - 2.0f * knobRadius);
    const Interaction input = Interact(ui, ui.Id(this), rect, enabled);
    _dragging = input.held;

    bool changed = false;
    if (input.held && max > min) {
        // For a rect 200 by 40 the knob's centre travels 160 units, starting 20 from the left
        // edge. A pointer 100 from that edge gives t = 0.5, or 5 in a range of 0 to 10.
        const float t = std::clamp((ui.Pointer().x - left) / width, 0.0f, 1.0f);
        const float next = min + (max - min) * t;
        changed = next != value;
        value = next;
    }
    // A value outside the range is drawn at the nearer end but not written back. An empty range
    // gives 0 instead of dividing by zero.
    const float t = max > min ? std::clamp((value - min) / (max - min), 0.0f, 1.0f) : 0.0f;
    _grow += ((input.held ? 1.0f : 0.0f) - _grow) * (1.0f - std::exp(-ui.Dt() * 20.0f));

    const float trackHalf = rect.Height() * 0.2f;
    const Rect track{{rect.min.x + knobRadius * 0.3f, rect.Center().y - trackHalf},
                     {rect.max.x - knobRadius * 0.3f, rect.Center().y + trackHalf}};
    FillRect(ui, track.Expanded(theme.outline), theme.ink, trackHalf + theme.outline);
    FillGradient(ui, track, Color::Hex(0x3A4670), Color::Hex(0x56648F), trackHalf);
    const float knobX = left + width * t;
    const Color fill = enabled ? theme.blue : theme.disabled;
    if (knobX > track.min.x) {
        FillGradient(ui, {track.min, {knobX, track.max.y}}, fill.Shade(0.3f), fill.Shade(-0.1f), trackHalf);
    }

    // At a height of 40 the knob's radius grows from 18.4 at rest to 20 when held.
    const float r = knobRadius * (0.92f + 0.08f * _grow);
    const glm::vec2 center{knobX, rect.Center().y};
    SoftShadow(ui, Rect::FromCenter(center, glm::vec2(r * 2.0f)), r, theme.shadow, 7.0f, {0.0f, 3.0f});
    FillCircle(ui, center, r + theme.outline, theme.ink);
    FillCircleGradient(ui, center, r, Color::Hex(0xFFFFFF), Color::Hex(0xD5DEEC));
    FillCircleGradient(ui, center, r * 0.42f, fill.Shade(0.2f), fill.Shade(-0.15f));
    return changed;
}

} // namespace engine::ui
