#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/PointerGestures.h"

#include <optional>
#include <vector>

namespace engine {

class Engine;

// Where the pointer is for the UI this frame.
struct PointerState {
    glm::vec2 position{0.0f};   // screen units
    bool pressed = false;
};

// The input of a run: events come in (SDL, a replay, a test), are delivered to the engine's
// components and decide, with the UI, who gets the pointer. One frame:
//
//   input.Push(event) ...          everything that happened since the last frame
//   input.Dispatch(engine);        focus, pause, back key; play-area pointer events
//   engine.RunFrame();
//   ... the UI frame (it reads Pointer()) ...
//   input.EndUiFrame(ui.PointerCaptured());
//
// The play area gets a press only when the UI did not take it: a gesture that starts while the
// UI is under the pointer (a button, a popup's dimmed screen) belongs to the UI for its whole
// length, else to the play area. The UI learns what it covers only in the frame that sees the
// press, so play-area pointer events reach the components one frame after they happened:
//
//   frame N    Push(down), Dispatch (nothing yet), UI frame sees the press, EndUiFrame(false)
//   frame N+1  Dispatch: OnPointerDown
class InputSystem {
public:
    explicit InputSystem(ScreenMetrics screen = {});

    void SetScreen(ScreenMetrics screen);
    const ScreenMetrics& Screen() const { return _screen; }

    void Push(const InputEvent& event);
    // Sends the focus and pause changes pushed since the last call to every live component's
    // application hooks, the back key to every live InputListener, then the play-area pointer
    // events of the previous UI frame.
    void Dispatch(Engine& engine);
    // After the UI frame: whether the UI had the pointer in it.
    void EndUiFrame(bool uiTookPointer);

    // The pointer as the UI should see it: the last sample's position, and whether a press
    // holds; none before the first sample.
    std::optional<PointerState> Pointer() const;
    // Whether a quit was pushed.
    bool QuitRequested() const { return _quit; }
    // Pointer samples pushed since the last EndUiFrame, in order (what a recorder writes).
    const std::vector<PointerSample>& FrameSamples() const { return _frameSamples; }

private:
    struct Pending {
        PointerEvent event;
        bool decided;   // the gesture's owner is known
        bool toPlayArea;
    };

    ScreenMetrics _screen;
    PointerGestures _gestures;
    bool _hasPointer = false;
    bool _quit = false;
    int _backKeys = 0;
    std::vector<InputEvent> _applicationEvents;   // focus and pause, in order
    std::vector<PointerSample> _frameSamples;
    std::vector<Pending> _pending;                // events of gestures whose owner is not decided yet
    std::vector<PointerEvent> _ready;             // play-area events for the next Dispatch
    std::uint32_t _decidedGesture = 0;            // the last gesture whose owner was decided
    bool _decidedToPlayArea = false;
};

} // namespace engine
