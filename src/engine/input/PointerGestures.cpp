/*
 * Names the pointer enums for text and runs the press state machine that turns raw samples into
 * events. A sample first updates the last seen position, then the press and drag flags decide
 * whether it is dropped or becomes one or two events. Flags and positions persist between calls,
 * so samples must be fed in the order they happened.
 */
#include "engine/input/PointerGestures.h"

#include <glm/geometric.hpp>

namespace engine {

std::string_view ToString(PointerAction action) {
    switch (action) {
    case PointerAction::Down: return "down";
    case PointerAction::Move: return "move";
    case PointerAction::Up: return "up";
    }
    return "?";
}

std::string_view ToString(PointerEventKind kind) {
    switch (kind) {
    case PointerEventKind::Down: return "Down";
    case PointerEventKind::BeginDrag: return "BeginDrag";
    case PointerEventKind::Drag: return "Drag";
    case PointerEventKind::Up: return "Up";
    }
    return "?";
}

void PointerGestures::Feed(const PointerSample& sample, float dpi, std::vector<PointerEvent>& out) {
    dpi = ScreenMetrics::UsableDpi(dpi);
    auto emit = [&](PointerEventKind kind) {
        out.push_back({kind, sample.position, _pressPosition, sample.position - _lastEventPosition, dpi, _gesture});
        _lastEventPosition = sample.position;
    };
    _position = sample.position;
    switch (sample.action) {
    case PointerAction::Down:
        if (_pressed) return;
        _pressed = true;
        _dragging = false;
        ++_gesture;
        _pressPosition = _lastEventPosition = sample.position;
        emit(PointerEventKind::Down);
        return;
    case PointerAction::Move:
        if (!_pressed) return;
        if (!_dragging) {
            // At 96 dpi the limit is 0.0625 * 96 = 6 units: a move of exactly 6 stays a press, 6.5
            // starts the drag.
            if (glm::length(sample.position - _pressPosition) <= kDragSlopInches * dpi) return;
            _dragging = true;
            // BeginDrag reports where the drag started from; the Drag after it carries the move.
            const glm::vec2 at = sample.position;
            // Bypasses emit, which would advance _lastEventPosition and leave the Drag below with
            // a zero delta instead of the distance covered since the press.
            out.push_back({PointerEventKind::BeginDrag, at, _pressPosition, {0.0f, 0.0f}, dpi, _gesture});
        }
        emit(PointerEventKind::Drag);
        return;
    case PointerAction::Up:
        if (!_pressed) return;
        _pressed = false;
        _dragging = false;
        emit(PointerEventKind::Up);
        return;
    }
}

} // namespace engine
