/*
 * Maps SDL events to input events, at most one for each SDL event. Mouse and touch both end up as
 * the same Pointer events in window units, while key, window and app events become back, focus,
 * pause and quit. Two pieces of state last between calls: which finger is the pointer, and whether
 * a pause has been reported.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace engine {

// Reports changes only. Minimising and then going to the background asks for a pause twice but
// yields one Pause(true), and a restore without an earlier pause yields nothing.
void SdlInputTranslator::SetPaused(bool paused, std::vector<InputEvent>& out) {
    if (paused == _paused) return;
    _paused = paused;
    out.push_back(InputEvent::Pause(paused));
}

void SdlInputTranslator::Translate(const SDL_Event& event, glm::vec2 windowSize, std::vector<InputEvent>& out) {
    const auto mouse = [&](PointerAction action, int x, int y) {
        out.push_back(InputEvent::Pointer(action, {static_cast<float>(x), static_cast<float>(y)}));
    };
    const auto finger = [&](PointerAction action, const SDL_TouchFingerEvent& touch) {
        // Touch positions are fractions of the window: x = 0.5 in a window 1280 wide gives 640.
        out.push_back(InputEvent::Pointer(action, {touch.x * windowSize.x, touch.y * windowSize.y}));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        mouse(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, event.button.x, event.button.y);
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        mouse(PointerAction::Move, event.motion.x, event.motion.y);
        return;
    case SDL_FINGERDOWN:
        if (_finger) return;
        _finger = event.tfinger.fingerId;
        finger(PointerAction::Down, event.tfinger);
        return;
    case SDL_FINGERMOTION:
        // An empty _finger equals no id, so motion is also ignored when no finger is being
        // followed.
        if (_finger == event.tfinger.fingerId) finger(PointerAction::Move, event.tfinger);
        return;
    case SDL_FINGERUP:
        if (_finger != event.tfinger.fingerId) return;
        // Frees the pointer for the next finger that goes down. A second finger already resting on
        // the screen does not take over, because only a finger-down event sets _finger.
        _finger.reset();
        finger(PointerAction::Up, event.tfinger);
        return;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            out.push_back(InputEvent::BackKey());
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(InputEvent::Focus(true)); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(InputEvent::Focus(false)); return;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, out); return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false, out); return;
        case SDL_WINDOWEVENT_CLOSE: out.push_back(InputEvent::Quit()); return;
        default: return;
        }
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, out); return;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, out); return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back(InputEvent::Quit()); return;
    default: return;
    }
}

} // namespace engine
