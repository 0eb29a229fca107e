#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

// A component that hears the player's input mixes this in (next to engine::Component):
//
//     class PlayerInput : public engine::Component, public engine::InputListener { ... };
//
// The InputSystem calls these on live components only, before the frame's Update, in scene
// order. Pointer events are the play area's: the gestures the UI did not take. An exception
// thrown out of a hook is logged and delivery goes on.
class InputListener {
public:
    virtual ~InputListener() = default;

    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    // The back key was released (Escape on a desktop, the phone's back button).
    virtual void OnBackKey() {}
};

} // namespace engine
