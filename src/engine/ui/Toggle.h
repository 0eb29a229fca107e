#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace engine::ui {

// An on/off switch: a pill track with a round knob that slides across. The caller owns the
// value; the widget keeps only the knob's animation.
class Toggle {
public:
    // Flips `value` when clicked and returns true on that frame. `onText` and `offText` are
    // drawn in the track when given (already translated).
    bool Draw(UiFrame& ui, const Rect& rect, bool& value, std::string_view onText = {}, std::string_view offText = {},
              bool enabled = true);
    // 0 with the knob at the off end, 1 at the on end.
    float KnobPosition() const { return _knob; }

private:
    float _knob = -1.0f;    // negative until the first draw, which places it without animation
    float _squash = 0.0f;   // the knob stretches a little while pressed
};

} // namespace engine::ui
