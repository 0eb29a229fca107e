#include "engine/ui/EndlessScrollList.h"

#include "engine/ui/Interaction.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr std::int64_t kMaxCellsInView = 256;
constexpr double kSettled = 0.01;   // design units: close enough to the snap target to stop there

} // namespace

std::optional<std::int64_t> EndlessScrollList::Draw(UiFrame& ui, const Rect& rect, const CellDrawer& drawCell) {
    const Interaction input = Interact(ui, ui.Id(this), rect, true, ClickFeedback::Silent);
    const glm::vec2 pointer = ui.Pointer();
    const float dt = ui.Dt();
    const double pitch = Pitch();
    const double centerX = rect.Center().x;
    // The same physical slop as ImGui's own drag threshold, in design units.
    const float slop = ui.Scale().dragSlop / std::max(ui.ToScreenLength(1.0f), 1e-3f);
    std::optional<std::int64_t> tapped;

    if (input.pressed) {
        _pressPointer = pointer;
        _pressOffset = _offset;
        _dragging = false;
        if (_definition.draggable) {
            _motion = Motion::Idle;   // a press catches a coasting or running strip
            _velocity = 0.0;
        }
        const double along = _offset + (pointer.x - centerX);
        const auto cell = static_cast<std::int64_t>(std::llround(along / pitch));
        const bool onCell = std::abs(along - static_cast<double>(cell) * pitch) <= _definition.cellWidth * 0.5;
        _pressedCell = onCell ? std::optional(cell) : std::nullopt;
    }
    if (input.held) {
        if (!_dragging && _definition.draggable && std::abs(pointer.x - _pressPointer.x) > slop) {
            _dragging = true;
            _pressedCell.reset();
        }
        if (_dragging) {
            const double next = _pressOffset - (pointer.x - _pressPointer.x);
            const double instant = dt > 0.0f ? (next - _offset) / dt : 0.0;
            _velocity += (instant - _velocity) * std::min(1.0, dt * 20.0);
            _offset = next;
        }
    } else if (_held) {
        // Released: a drag coasts on; a caught strip settles on a cell; a press that never
        // became a drag is a tap when it ended over the list.
        if (_definition.draggable && (_dragging || _motion == Motion::Idle)) _motion = Motion::Coasting;
        if (!_dragging && _pressedCell && input.clicked) tapped = _pressedCell;
        _dragging = false;
        _pressedCell.reset();
    }
    _held = input.held;
    if (!input.held) Move(dt);

    const double reach = rect.Width() * 0.5 + _definition.cellWidth * 0.5;
    auto first = static_cast<std::int64_t>(std::ceil((_offset - reach) / pitch));
    auto last = static_cast<std::int64_t>(std::floor((_offset + reach) / pitch));
    last = std::min(last, first + kMaxCellsInView - 1);
    UpdateVisible(first, last);

    ui.PushClip(rect);
    for (std::int64_t i = first; i <= last; ++i) {
        ScrollCell cell;
        cell.index = i;
        cell.item = ItemOf(i);
        const double x = centerX + static_cast<double>(i) * pitch - _offset;
        cell.rect = Rect::FromCenter({static_cast<float>(x), rect.Center().y}, {_definition.cellWidth, rect.Height()});
        cell.distance = static_cast<float>((static_cast<double>(i) * pitch - _offset) / pitch);
        cell.pressed = input.held && !_dragging && _pressedCell == i;
        drawCell(ui, cell);
    }
    ui.PopClip();
    return tapped;
}

void EndlessScrollList::Move(float dt) {
    const double pitch = Pitch();
    switch (_motion) {
    case Motion::Idle:
        return;
    case Motion::Coasting: {
        if (_velocity == 0.0 && !_definition.snap) {
            _motion = Motion::Idle;
            return;
        }
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed
        // of 1000 becomes about 367 after half a second.
        _velocity *= std::pow(static_cast<double>(_definition.decelerationRate), static_cast<double>(dt));
        _offset += _velocity * dt;
        if (std::abs(_velocity) < _definition.snapSpeed) {
            // With a pitch of 170, offset 415 and speed 200 aim at 435, which rounds to cell 3;
            // without the look-ahead the strip would be pulled back to cell 2.
            if (_definition.snap) {
                // Aim a little ahead, where the coast would have carried it.
                _target = std::round((_offset + _velocity * 0.1) / pitch) * pitch;
                _motion = Motion::Snapping;
            } else if (std::abs(_velocity) < 1.0) {
                _motion = Motion::Idle;
            }
        }
        return;
    }
    case Motion::Snapping: {
        // A critically damped spring, in small steps.
        const double w = _definition.snapFrequency;
        double remaining = dt;
        while (remaining > 0.0) {
            const double step = std::min(remaining, 1.0 / 240.0);
            _velocity += (w * w * (_target - _offset) - 2.0 * w * _velocity) * step;
            _offset += _velocity * step;
            remaining -= step;
        }
        if (std::abs(_target - _offset) < kSettled && std::abs(_velocity) < 1.0) {
            _offset = _target;
            _velocity = 0.0;
            _motion = Motion::Idle;
        }
        return;
    }
    case Motion::Seeking: {
        const double step = static_cast<double>(_seekSpeed) * dt;
        const double gap = _target - _offset;
        // Within one step of the target it lands exactly, so it cannot overshoot and swing back.
        if (std::abs(gap) <= step) {
            _offset = _target;
            _velocity = 0.0;
            _motion = Motion::Idle;
        } else {
            _velocity = gap > 0 ? _seekSpeed : -_seekSpeed;
            _offset += gap > 0 ? step : -step;
        }
        return;
    }
    }
}

// Reports only the difference, hidden cells first: going from 0..4 to 2..6 hides 0 and 1, then
// shows 5 and 6.
void EndlessScrollList::UpdateVisible(std::int64_t first, std::int64_t last) {
    // Both the old and the new set are runs of consecutive cells.
    const bool hadAny = !_visible.empty();
    const std::int64_t oldFirst = hadAny ? _visible.front() : 0;
    const std::int64_t oldLast = hadAny ? _visible.back() : -1;
    if (hadAny && _onHidden) {
        for (std::int64_t i = oldFirst; i <= oldLast; ++i) {
            if (i < first || i > last) _onHidden(i);
        }
    }
    if (_onShown) {
        for (std::int64_t i = first; i <= last; ++i) {
            if (!hadAny || i < oldFirst || i > oldLast) _onShown(i);
        }
    }
    _visible.clear();
    for (std::int64_t i = first; i <= last; ++i) _visible.push_back(i);
}

void EndlessScrollList::JumpTo(std::int64_t cell) {
    _offset = static_cast<double>(cell) * Pitch();
    _velocity = 0.0;
    _motion = Motion::Idle;
}

void EndlessScrollList::ScrollTowards(std::int64_t cell, float speed) {
    _target = static_cast<double>(cell) * Pitch();
    _seekSpeed = std::max(speed, 0.0f);
    // A speed of zero or less stops the strip, since such a seek would never arrive.
    _motion = _seekSpeed > 0.0f ? Motion::Seeking : Motion::Idle;
}

std::int64_t EndlessScrollList::CenterCell() const { return static_cast<std::int64_t>(std::llround(_offset / Pitch())); }

int EndlessScrollList::ItemOf(std::int64_t cell) const {
    const std::int64_t n = _definition.itemCount;
    if (n <= 0) return 0;
    // The second modulo handles negative cells: with 5 items, cell -1 gives -1, then 4, and cell 7
    // gives 2.
    return static_cast<int>(((cell % n) + n) % n);
}

bool EndlessScrollList::Moving() const { return _dragging || _motion != Motion::Idle; }

} // namespace engine::ui
