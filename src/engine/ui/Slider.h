#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

// A horizontal slider: a rounded track, a coloured fill up to a round knob. Pressing anywhere
// on it moves the knob there, and the knob follows the pointer until the release. The caller
// owns the value.
class Slider {
public:
    // Returns true on the frames the value changed.
    bool Draw(UiFrame& ui, const Rect& rect, float& value, float min = 0.0f, float max = 1.0f, bool enabled = true);
    bool Dragging() const { return _dragging; }

private:
    bool _dragging = false;
    float _grow = 0.0f;   // the knob swells a little while held
};

} // namespace engine::ui
