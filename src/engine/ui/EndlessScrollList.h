#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine::ui {

struct EndlessScrollDefinition {
    float cellWidth = 150.0f;          // design units
    float spacing = 20.0f;             // between cells
    int itemCount = 0;                 // cells map to items modulo this (the list wraps); 0: no items
    float decelerationRate = 0.135f;   // velocity kept after one second of coasting
    float snapSpeed = 240.0f;          // design units/s: below this a coasting list snaps
    float snapFrequency = 14.0f;       // 1/s: how briskly it settles on a cell
    bool snap = true;
    bool draggable = true;             // false: only taps (the strip moves by ScrollTowards alone)
};

// One cell as the list draws it.
struct ScrollCell {
    std::int64_t index = 0;   // cell number along the endless strip; 0 starts at the centre
    int item = 0;             // index modulo the item count (0 when there are no items)
    Rect rect;
    float distance = 0.0f;    // from the list's centre, in cells (0 = centred)
    bool pressed = false;     // the pointer is pressed on this cell and has not moved away yet
};

// An endless horizontal strip of cells: drag it, fling it, and it coasts and snaps the
// nearest cell to its centre. Cells are numbered without end in both directions; with an item
// count the strip wraps over the items. Cells are filled on demand: the list says when a cell
// comes into view and when it leaves, and asks the caller to draw the ones in view.
// It can also run by itself towards a cell at a given speed (a roulette).
// Cells only draw: the list takes the pointer over its whole rectangle and reports taps.
class EndlessScrollList {
public:
    using CellDrawer = std::function<void(UiFrame&, const ScrollCell&)>;
    using CellEvent = std::function<void(std::int64_t index)>;

    explicit EndlessScrollList(EndlessScrollDefinition definition = {}) : _definition(definition) {}

    // Draws the cells in view inside `rect` (clipped to it) and returns the cell tapped this
    // frame, if any (a press and release without dragging).
    std::optional<std::int64_t> Draw(UiFrame& ui, const Rect& rect, const CellDrawer& drawCell);

    // Called when a cell comes into view (before it is first drawn) and when it leaves.
    void OnCellShown(CellEvent callback) { _onShown = std::move(callback); }
    void OnCellHidden(CellEvent callback) { _onHidden = std::move(callback); }

    // Centres `cell` at once.
    void JumpTo(std::int64_t cell);
    // Moves at `speed` (design units/s) until `cell` is centred, then stops there. A drag cancels it.
    void ScrollTowards(std::int64_t cell, float speed);
    void SetItemCount(int count) { _definition.itemCount = count; }

    // Position of the strip at the list's centre, in cells (2.5 = half-way between 2 and 3).
    double Position() const { return _offset / Pitch(); }
    std::int64_t CenterCell() const;
    int CenterItem() const { return ItemOf(CenterCell()); }
    int ItemOf(std::int64_t cell) const;
    // Being dragged, coasting, snapping or running towards a cell.
    bool Moving() const;
    bool Dragging() const { return _dragging; }

private:
    enum class Motion { Idle, Coasting, Snapping, Seeking };
    double Pitch() const { return static_cast<double>(_definition.cellWidth + _definition.spacing); }
    void Move(float dt);
    void UpdateVisible(std::int64_t first, std::int64_t last);

    EndlessScrollDefinition _definition;
    double _offset = 0.0;      // design units along the strip at the centre (cell i is centred at i * pitch)
    double _velocity = 0.0;    // design units/s
    Motion _motion = Motion::Idle;
    double _target = 0.0;      // snapping or seeking destination
    float _seekSpeed = 0.0f;
    bool _dragging = false;
    bool _held = false;
    glm::vec2 _pressPointer{0.0f};
    double _pressOffset = 0.0;
    std::optional<std::int64_t> _pressedCell;
    std::vector<std::int64_t> _visible;   // cells in view last frame, ascending
    CellEvent _onShown, _onHidden;
};

} // namespace engine::ui
