#pragma once

#include "engine/input/InputEvent.h"

#include <SDL_touch.h>

#include <optional>
#include <vector>

union SDL_Event;

namespace engine {

// Turns SDL's events into the game's input events:
//
//   SDL event                                        input event
//   left mouse button down / up, mouse motion         Pointer down / up / move, window coordinates
//   first finger down / motion / up                   Pointer down / move / up, fraction x window size
//   more fingers; mouse events SDL made from touches  nothing (the finger already counts)
//   Escape or AC_BACK released                        BackKey
//   window focus gained / lost                        Focus(true) / Focus(false)
//   minimised; app sent to the background             Pause(true)    (once)
//   restored or maximised after that; foreground      Pause(false)   (once)
//   window closed, SDL_QUIT, app terminating          Quit
//
// Everything else (other keys, the wheel, resizes) means nothing here.
class SdlInputTranslator {
public:
    // `windowSize` in screen units: finger positions come as fractions of it.
    void Translate(const SDL_Event& event, glm::vec2 windowSize, std::vector<InputEvent>& out);

private:
    void SetPaused(bool paused, std::vector<InputEvent>& out);

    std::optional<SDL_FingerID> _finger;   // the finger that is the pointer
    bool _paused = false;
};

} // namespace engine
