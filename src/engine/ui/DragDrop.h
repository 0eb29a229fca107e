#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::ui {

// The caller's name for a draggable thing or a drop target (a card's ball type, a slot number).
using DragItem = std::uint64_t;

struct DragDropDefinition {
    float holdSeconds = 0.3f;         // held this long without moving, an item is picked up
    float pickUpSeconds = 0.15f;      // the picked-up copy grows to pickUpScale over this
    float pickUpScale = 1.09f;
    float settleSeconds = 0.18f;      // after a release the copy flies to its home (new or old)
    float targetHysteresis = 25.0f;   // design units: another target must be this much nearer to take over
};

// How to draw a draggable item this frame.
struct DragSourceState {
    Rect rect;               // where to draw it: its home, under the pointer, or flying home
    bool dragging = false;   // picked up and following the pointer (draw it on the overlay)
    bool settling = false;   // released, flying to its home (draw it on the overlay)
    bool clicked = false;    // tapped: pressed and released without being picked up
    bool Lifted() const { return dragging || settling; }
};

struct Drop {
    DragItem item;
    DragItem target;
};

// Drag and drop between the widgets of one panel. An item is picked up by dragging it past
// the pointer slop or by holding it still for holdSeconds; it then follows the pointer, and
// the targets it overlaps that accept it compete: the nearest wins, but the current one keeps
// its place unless another is targetHysteresis nearer. Released over a target, the item is
// dropped there; anywhere else it flies back home.
//
// Each frame, in this order:
//   area.Source(ui, item, homeRect)            for every draggable item (also while it is dragged)
//   area.Target(ui, target, rect, accepts)     for every drop target
//   if (auto drop = area.End(ui)) ...          the caller moves the item; it then settles into its new home
// Targets learn whether they would take the drop one frame late, from the previous End.
//
// Frame by frame (ImGui 1.86 sees one pointer state a frame):
//   frame  pointer                        Source() says        End()
//   1      pressed on the item            at home              -
//   2      moved past the slop            dragging             picks the target under it
//          (or still, after holdSeconds)
//   ...    moving                         dragging             keeps or changes the target
//   n      released                       dragging             returns the Drop, or none
//   n+1    -                              settling (flying)    -
//   a tap (press and release, no pick-up) says clicked on its release frame instead.
class DragDropArea {
public:
    explicit DragDropArea(DragDropDefinition definition = {}) : _definition(definition) {}

    DragSourceState Source(UiFrame& ui, DragItem item, const Rect& home, bool enabled = true);
    // Returns true while the dragged item is over this target and would be dropped on it
    // (the target lifts or glows to say so).
    bool Target(UiFrame& ui, DragItem target, const Rect& rect, bool accepts);
    std::optional<Drop> End(UiFrame& ui);

    std::optional<DragItem> Dragged() const;
    std::optional<DragItem> WaitingTarget() const { return _waiting; }

private:
    struct Candidate {
        DragItem target;
        Rect rect;
    };
    enum class Phase { Idle, Pressed, Dragging, Released };

    DragDropDefinition _definition;
    Phase _phase = Phase::Idle;
    DragItem _item = 0;              // pressed, dragged or just released
    bool _seenThisFrame = false;     // the dragged item's Source ran this frame
    glm::vec2 _pressPointer{0.0f};
    glm::vec2 _grabOffset{0.0f};     // item's top left minus the pointer
    glm::vec2 _size{0.0f};
    float _heldSeconds = 0.0f;
    float _liftedSeconds = 0.0f;
    Rect _dragRect;                  // the copy under the pointer, unscaled
    std::optional<DragItem> _waiting;
    std::vector<Candidate> _candidates;

    struct Settling {
        DragItem item;
        Rect from;
        float t;
    };
    std::vector<Settling> _settling;
};

} // namespace engine::ui
