#pragma once

#include "engine/input/PointerEvent.h"

#include <vector>

namespace engine {

// Turns raw pointer samples into the play area's four events. One pointer at a time.
//
//   sample                  pressed?  events
//   down                    no        Down                     (the gesture starts)
//   move, within the slop   yes       none
//   move, past the slop     yes       BeginDrag, then Drag     (once per gesture)
//   move, dragging          yes       Drag
//   up                      yes       Up                       (the gesture ends)
//   move                    no        none                     (hovering)
//   down                    yes       none                     (a second button or finger)
//   up                      no        none
//
// The slop is measured from the press position, so a trembling finger does not drag.
class PointerGestures {
public:
    // Inches a press may move before it becomes a drag (6 screen units at 96 DPI).
    static constexpr float kDragSlopInches = 0.0625f;

    // Appends the events `sample` causes to `out`; `dpi` sets the slop.
    void Feed(const PointerSample& sample, float dpi, std::vector<PointerEvent>& out);

    bool Pressed() const { return _pressed; }
    bool Dragging() const { return _dragging; }
    // The last position seen, pressed or hovering.
    glm::vec2 Position() const { return _position; }
    // The gesture of the current (or last) press; 0 before the first.
    std::uint32_t Gesture() const { return _gesture; }

private:
    bool _pressed = false;
    bool _dragging = false;
    glm::vec2 _position{0.0f};
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastEventPosition{0.0f};
    std::uint32_t _gesture = 0;
};

} // namespace engine
