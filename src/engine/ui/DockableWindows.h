#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

// A checkered area that expanded windows snap to.
struct GridPanel {
    Rect rect;
    glm::vec2 gridSize{48.0f, 48.0f};   // design units per cell; an axis of 0 or less does not snap
    Color gridColor = Color::Hex(0xDDE8F7);
    Color alternateGridColor = Color::Hex(0xC9D8EE);

    // `topLeft` rounded on each axis to the nearest cell corner, counted from the grid's corner.
    glm::vec2 Snap(glm::vec2 topLeft) const;
    void Draw(UiFrame& ui) const;
};

// A strip where windows sit in their small form.
struct CompactPanel {
    Rect rect;
};

// A window of the dock: a compact and an expanded form, one shown at a time.
struct WindowComponent {
    std::string title;
    glm::vec2 position{0.0f};   // top left, design units
    glm::vec2 compactSize{150.0f, 44.0f};
    glm::vec2 expandedSize{192.0f, 144.0f};
    bool expanded = false;

    Rect Bounds() const { return Rect::FromSize(position, expanded ? expandedSize : compactSize); }
};

// A small kit of draggable windows used inside panels. While a window is dragged:
//
//   pointer over the compact panel   compact form, kept inside the compact panel
//   pointer over the grid panel      expanded form, snapped to the grid, kept inside it; drawn at
//                                    half opacity while it overlaps another window there
//   elsewhere                        follows the pointer, which stays on the canvas
//
// Dropped expanded over another window, it goes back to where (and as what) it was when the
// drag began. Keeps only view state.
class DockableWindows {
public:
    GridPanel grid;
    CompactPanel compact;
    std::vector<WindowComponent> windows;

    // Draws the panels and the windows and lets the pointer drag them.
    void Draw(UiFrame& ui);

    // The drag itself, in design units (Draw calls these; tests may too).
    void BeginDrag(std::size_t index, glm::vec2 pointer);
    void DragTo(glm::vec2 pointer, const Rect& canvas);
    void Drop();
    std::optional<std::size_t> Dragged() const { return _dragged; }
    // 0.5 while the dragged window overlaps another on the grid, else 1.
    float OpacityOf(std::size_t index) const;

private:
    bool OverlapsAnother(std::size_t index) const;
    void DrawWindow(UiFrame& ui, std::size_t index);

    std::optional<std::size_t> _dragged;
    glm::vec2 _grab{0.0f};            // pointer minus the window's corner at the press
    glm::vec2 _startPosition{0.0f};
    bool _startExpanded = false;
};

} // namespace engine::ui
