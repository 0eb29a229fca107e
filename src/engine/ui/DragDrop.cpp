#include "engine/ui/DragDrop.h"

#include "engine/core/Easing.h"
#include "engine/ui/Interaction.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::ui {
DragSourceState DragDropArea::Source(UiFrame& ui, DragItem item, const Rect& home, bool enabled) {
    ui.PushIdScope(this);
    const Interaction input =
        Interact(ui, ui.Id(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item) + 1)), home, enabled, ClickFeedback::Silent);
    ui.PopIdScope();
    const glm::vec2 pointer = ui.Pointer();
    DragSourceState state;
    state.rect = home;

    if (input.pressed) {   // a new press ends whatever the last one left behind
        _phase = Phase::Pressed;
        _item = item;
        _pressPointer = pointer;
        _grabOffset = home.min - pointer;
        _size = home.Size();
        _heldSeconds = 0.0f;
    }
    if (_item == item && _phase == Phase::Pressed) {
        if (!input.held) {
            _phase = Phase::Idle;
            state.clicked = input.clicked;
        } else {
            _heldSeconds += ui.Dt();
            const float slop = ui.Scale().dragSlop / std::max(ui.ToScreenLength(1.0f), 1e-3f);
            if (glm::length(pointer - _pressPointer) > slop || _heldSeconds >= _definition.holdSeconds) {
                _phase = Phase::Dragging;
                _liftedSeconds = 0.0f;
                _settling.erase(std::remove_if(_settling.begin(), _settling.end(),
                                               [&](const Settling& s) { return s.item == item; }),
                                _settling.end());
            }
        }
    }
    if (_item == item && _phase == Phase::Dragging) {
        _seenThisFrame = true;
        _liftedSeconds += ui.Dt();
        _dragRect = Rect::FromSize(pointer + _grabOffset, _size);
        if (!input.held) _phase = Phase::Released;   // End decides where it lands
        const float grow = Ease(Easing::EaseOutCubic, _liftedSeconds / std::max(_definition.pickUpSeconds, 1e-3f));
        state.rect = _dragRect.Scaled(1.0f + (_definition.pickUpScale - 1.0f) * grow);
        state.dragging = true;
        return state;
    }
    for (Settling& settling : _settling) {
        if (settling.item != item) continue;
        settling.t += ui.Dt() / std::max(_definition.settleSeconds, 1e-3f);
        if (settling.t < 1.0f) {
            state.rect = Rect::Lerp(settling.from, home, Ease(Easing::EaseOutCubic, settling.t));
            state.settling = true;
        }
    }
    _settling.erase(std::remove_if(_settling.begin(), _settling.end(), [](const Settling& s) { return s.t >= 1.0f; }),
                    _settling.end());
    return state;
}

bool DragDropArea::Target(UiFrame&, DragItem target, const Rect& rect, bool accepts) {
    if (accepts && (_phase == Phase::Dragging || _phase == Phase::Released) && rect.Overlaps(_dragRect)) {
        _candidates.push_back({target, rect});
    }
    // _waiting comes from the previous End; once Source has seen the release, this is false
    // already.
    return _waiting == target && _phase == Phase::Dragging;
}

std::optional<Drop> DragDropArea::End(UiFrame&) {
    std::optional<Drop> drop;
    const bool lifted = _phase == Phase::Dragging || _phase == Phase::Released;
    if (lifted && !_seenThisFrame) {
        // The dragged item was not drawn this frame (its panel closed): the drag is over.
        _phase = Phase::Idle;
        _waiting.reset();
    } else if (lifted) {
        // The nearest overlapping target wins; the current one is kept unless another is
        // clearly nearer, so the choice does not flicker between neighbours.
        const glm::vec2 center = _dragRect.Center();
        std::optional<DragItem> best;
        float bestDistance = FLT_MAX;
        for (const Candidate& candidate : _candidates) {
            const float distance = glm::length(candidate.rect.Center() - center);
            // With a hysteresis of 25 and the current target 60 away, one at 40 counts as 65 and
            // loses, while one at 30 counts as 55 and takes over.
            const float bias = _waiting == candidate.target ? 0.0f : _definition.targetHysteresis;
            if (!best || distance + bias < bestDistance) {
                best = candidate.target;
                bestDistance = distance + bias;
            }
        }
        _waiting = best;
        if (_phase == Phase::Released) {
            if (_waiting) drop = Drop{_item, *_waiting};
            // Dropped or not, the item flies from the unscaled rectangle; the home given to the
            // next Source decides where to.
            _settling.push_back({_item, _dragRect, 0.0f});
            _phase = Phase::Idle;
            _waiting.reset();
        }
    }
    _candidates.clear();
    _seenThisFrame = false;
    return drop;
}

std::optional<DragItem> DragDropArea::Dragged() const {
    if (_phase == Phase::Dragging) return _item;
    return std::nullopt;
}

} // namespace engine::ui
