/*
 * Builds SDL events by hand and checks which game input events an SdlInputTranslator makes of
 * them. Small helpers fill in the part of SDL_Event that belongs to each type, and a table pairs
 * each event with the expected result. A single translator runs through the whole table, so rows
 * depend on those above them and cannot be reordered freely.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::PointerAction;

// `which` is the mouse's id; SDL_TOUCH_MOUSEID there marks an event that SDL made from a touch.
// Such events give nothing, or one touch would press twice.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike the mouse helpers, x and y here are fractions of the window from 0 to 1.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// An empty `expected` means that the event must produce nothing.
struct Row {
    std::string what;
    SDL_Event event;
    std::vector<InputEvent> expected;
};

// One translator sees the rows in order: which finger is the pointer and whether the game is
// paused carry from row to row.
TEST(SdlInput, SdlEventsBecomeTheGamesInputEvents) {
    // Finger positions are multiplied by this size, so (0.5, 0.25) becomes (640, 180); mouse
    // positions pass through unchanged.
    const glm::vec2 window{1280.0f, 720.0f};
    // Finger 7 is the pointer from its press to its release, and finger 8 is ignored meanwhile; 8
    // becomes the pointer only by pressing again afterwards. Pausing works by change: going to the
    // background while already minimised gives nothing, and neither does a second restore.
    const std::vector<Row> rows{
        {"left button down", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
         {InputEvent::Pointer(PointerAction::Down, {100, 200})}},
        {"mouse motion", MouseMotion(110, 205), {InputEvent::Pointer(PointerAction::Move, {110, 205})}},
        {"left button up", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 210),
         {InputEvent::Pointer(PointerAction::Up, {120, 210})}},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), {}},
        {"a mouse press SDL made from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), {}},
        {"a mouse motion SDL made from a touch", MouseMotion(6, 6, SDL_TOUCH_MOUSEID), {}},
        {"first finger down", Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), {InputEvent::Pointer(PointerAction::Down, {640, 180})}},
        {"second finger down", Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {}},
        {"second finger moves", Finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f), {}},
        {"first finger moves", Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), {InputEvent::Pointer(PointerAction::Move, {320, 360})}},
        {"second finger up", Finger(SDL_FINGERUP, 8, 0.2f, 0.1f), {}},
        {"first finger up", Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), {InputEvent::Pointer(PointerAction::Up, {320, 360})}},
        {"a new finger is the pointer now", Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f), {InputEvent::Pointer(PointerAction::Down, {0, 720})}},
        {"Escape pressed", Key(SDL_KEYDOWN, SDLK_ESCAPE), {}},
        {"Escape released", Key(SDL_KEYUP, SDLK_ESCAPE), {InputEvent::BackKey()}},
        {"the phone's back button released", Key(SDL_KEYUP, SDLK_AC_BACK), {InputEvent::BackKey()}},
        {"another key released", Key(SDL_KEYUP, SDLK_SPACE), {}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {InputEvent::Focus(false)}},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {InputEvent::Focus(true)}},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), {InputEvent::Pause(true)}},
        {"sent to the background while minimised", Plain(SDL_APP_WILLENTERBACKGROUND), {}},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), {InputEvent::Pause(false)}},
        {"restored again", Window(SDL_WINDOWEVENT_RESTORED), {}},
        {"sent to the background", Plain(SDL_APP_WILLENTERBACKGROUND), {InputEvent::Pause(true)}},
        {"back to the foreground", Plain(SDL_APP_DIDENTERFOREGROUND), {InputEvent::Pause(false)}},
        {"resized", Window(SDL_WINDOWEVENT_RESIZED), {}},
        {"window closed", Window(SDL_WINDOWEVENT_CLOSE), {InputEvent::Quit()}},
        {"quit", Plain(SDL_QUIT), {InputEvent::Quit()}},
    };
    engine::SdlInputTranslator translator;
    for (const Row& row : rows) {
        // A fresh list for each row keeps the comparison to that row's own events.
        std::vector<InputEvent> out;
        translator.Translate(row.event, window, out);
        EXPECT_EQ(out, row.expected) << row.what;
    }
}

} // namespace
