#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

// One thing the player or the platform did, whatever its source (SDL, a replay file, a test).
struct InputEvent {
    enum class Type : std::uint8_t {
        Pointer,   // `pointer` holds the sample
        BackKey,   // the back key (Escape, the phone's back button) was released
        Focus,     // the window gained (`on`) or lost the keyboard focus
        Pause,     // the application was minimised or sent to the background (`on`), or came back
        Quit,      // the window was closed or the platform asked the program to end
    };

    Type type = Type::Pointer;
    PointerSample pointer;
    bool on = false;

    static InputEvent Pointer(PointerAction action, glm::vec2 position) { return {Type::Pointer, {action, position}, false}; }
    static InputEvent BackKey() { return {Type::BackKey, {}, false}; }
    static InputEvent Focus(bool hasFocus) { return {Type::Focus, {}, hasFocus}; }
    static InputEvent Pause(bool paused) { return {Type::Pause, {}, paused}; }
    static InputEvent Quit() { return {Type::Quit, {}, false}; }

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

} // namespace engine
