#include "engine/ui/DockableWindows.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPaint.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// `topLeft` moved so that a box of `size` lies inside `area` (its corner, if it cannot fit).
glm::vec2 KeepInside(glm::vec2 topLeft, glm::vec2 size, const Rect& area) {
    // The outer max() lets the top left corner win. In an area from 0 to 100, a box 40 wide at 90
    // moves to 60, while one 120 wide gets min(90, -20) = -20 and then 0.
    return glm::max(area.min, glm::min(topLeft, area.max - size));
}

} // namespace

glm::vec2 GridPanel::Snap(glm::vec2 topLeft) const {
    glm::vec2 snapped = topLeft;
    for (int axis = 0; axis < 2; ++axis) {
        if (gridSize[axis] <= 0.0f) continue;
        // Rounds to the nearest grid line, counted from the panel's own corner. With the corner at
        // 10, cells of 50 and a window at 78, (78 - 10) / 50 = 1.36 rounds to 1, which gives 60.
        // An axis without a positive cell size is left unsnapped.
        snapped[axis] = rect.min[axis] + std::round((topLeft[axis] - rect.min[axis]) / gridSize[axis]) * gridSize[axis];
    }
    return snapped;
}

void GridPanel::Draw(UiFrame& ui) const {
    FillRect(ui, rect, gridColor, 10.0f);
    // Without this check a cell size of 0 would divide by zero below.
    if (gridSize.x <= 0.0f || gridSize.y <= 0.0f) return;
    // ceil() makes the last column and row overhang: a panel 230 wide with cells of 50 gets 5
    // columns, 250 in all. The clip cuts off the rest.
    ui.PushClip(rect);
    const int columns = static_cast<int>(std::ceil(rect.Width() / gridSize.x));
    const int rows = static_cast<int>(std::ceil(rect.Height() / gridSize.y));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if ((row + column) % 2 == 0)
                FillRect(ui, Rect::FromSize(rect.min + glm::vec2(column * gridSize.x, row * gridSize.y), gridSize),
                         alternateGridColor);
    ui.PopClip();
}

void DockableWindows::BeginDrag(std::size_t index, glm::vec2 pointer) {
    if (index >= windows.size()) return;
    _dragged = index;
    // The offset from the window's corner to the pointer keeps the window from jumping to the
    // pointer when the drag starts. The position and form saved below are what Drop() goes back
    // to.
    _grab = pointer - windows[index].position;
    _startPosition = windows[index].position;
    _startExpanded = windows[index].expanded;
}

void DockableWindows::DragTo(glm::vec2 pointer, const Rect& canvas) {
    if (!_dragged) return;
    WindowComponent& window = windows[*_dragged];
    // The pointer is held to the canvas, so a window cannot be dragged out of reach.
    const glm::vec2 at = glm::clamp(pointer, canvas.min, canvas.max);
    glm::vec2 corner = at - _grab;
    // The pointer, not the window's bounds, picks the area, and the compact area wins where both
    // contain it. Outside both, the window follows the pointer freely and keeps its last form.
    if (compact.rect.Contains(at)) {
        window.expanded = false;
        corner = KeepInside(corner, window.compactSize, compact.rect);
    } else if (grid.rect.Contains(at)) {
        window.expanded = true;
        // The fit comes after the snap, so at the panel's edge staying inside wins over lying on a
        // grid line.
        corner = KeepInside(grid.Snap(corner), window.expandedSize, grid.rect);
    }
    window.position = corner;
}

void DockableWindows::Drop() {
    if (!_dragged) return;
    WindowComponent& window = windows[*_dragged];
    // The form is restored with the position: a window dragged out of the compact area onto an
    // occupied spot goes back there and is compact again. Compact windows skip this test and may
    // overlap.
    if (window.expanded && OverlapsAnother(*_dragged)) {
        window.position = _startPosition;
        window.expanded = _startExpanded;
    }
    _dragged.reset();
}

bool DockableWindows::OverlapsAnother(std::size_t index) const {
    const Rect bounds = windows[index].Bounds();
    // The window itself is left out, since it would always overlap its own bounds; compact windows
    // do not block a place on the grid.
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (i != index && windows[i].expanded && bounds.Overlaps(windows[i].Bounds())) return true;
    return false;
}

float DockableWindows::OpacityOf(std::size_t index) const {
    // The range check has to come first, as it guards the element access. Half opacity then tells
    // the user that letting go here would send the window back.
    const bool onGrid = index < windows.size() && windows[index].expanded && grid.rect.Overlaps(windows[index].Bounds());
    return _dragged == index && onGrid && OverlapsAnother(index) ? 0.5f : 1.0f;
}

void DockableWindows::Draw(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    grid.Draw(ui);
    FillRect(ui, compact.rect, Color::Hex(0x2A3866, 60), 14.0f);
    StrokeRect(ui, compact.rect, Color::Hex(0x2A3866, 90), 14.0f, 2.0f);
    // Press and drag on the window under the pointer; the dragged one is drawn last, on top.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (_dragged == i) continue;
        const Interaction input = Interact(ui, ui.Id(&windows[i]), windows[i].Bounds(), true, ClickFeedback::Silent);
        if (input.pressed && !_dragged) BeginDrag(i, ui.Pointer());
        DrawWindow(ui, i);
    }
    if (_dragged) {
        const std::size_t i = *_dragged;
        const Interaction input = Interact(ui, ui.Id(&windows[i]), ui.VisibleArea(), true, ClickFeedback::Silent);
        if (input.held) {
            DragTo(ui.Pointer(), ui.Canvas());
        } else {
            Drop();
        }
        ui.BeginOverlay();
        SoftShadow(ui, windows[i].Bounds(), 14.0f, theme.shadow.WithAlpha(1.4f), 18.0f, {4.0f, 10.0f});
        DrawWindow(ui, i);
        ui.EndOverlay();
    }
}

void DockableWindows::DrawWindow(UiFrame& ui, std::size_t index) {
    const UiTheme& theme = ui.Theme();
    const WindowComponent& window = windows[index];
    const Rect bounds = window.Bounds();
    // Pushed for the opacity, so that it applies to all the layers of the window; the
    // PopTransform() at the end must match it.
    ui.PushTransform({0.0f, 0.0f}, 1.0f, {0.0f, 0.0f}, OpacityOf(index));
    FillRect(ui, bounds.Expanded(theme.outline), theme.ink, 14.0f + theme.outline);
    LabelStyle title;
    title.size = 22.0f;
    title.outlineWidth = 2.0f;
    if (window.expanded) {
        FillGradient(ui, bounds, theme.paper, theme.paperShade, 14.0f);
        const Rect bar{bounds.min, {bounds.max.x, bounds.min.y + 36.0f}};
        // Rounded at the top only, so the bar follows the window's upper corners and meets the
        // paper below in a straight line.
        FillGradient(ui, bar, theme.blue.Shade(0.25f), theme.blue, 14.0f, Corners::Top);
        Label(ui, bar.Expanded({-10.0f, 0.0f}), window.title, title);
    } else {
        FillGradient(ui, bounds, theme.purple.Shade(0.25f), theme.purple, 14.0f);
        Label(ui, bounds.Expanded({-10.0f, 0.0f}), window.title, title);
    }
    ui.PopTransform();
}

} // namespace engine::ui
