/*
 * Turns the game's pulses into rumbles on a game controller through SDL. A pulse passes the on/off
 * switch, is counted and logged, and only then looks for a controller, so the counts do not depend
 * on the hardware. SDL's controller support and the controller itself are opened by the first
 * pulse that needs them, kept between pulses, and released by the destructor.
 */
#include "platform/Haptics.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace platform {
namespace {

const char* Name(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light: return "light";
        case HapticKind::Medium: return "medium";
        case HapticKind::Success: return "success";
        case HapticKind::Plain: return "plain";
    }
    return "?";
}

struct RumbleShape {
    Uint16 low;    // the heavy motor, 0..65535
    Uint16 high;   // the light motor
    Uint32 ms;
};

// Light drives the high motor alone, at about a quarter of full strength (0x4000 of 0xFFFF).
RumbleShape ShapeOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light: return {0, 0x4000, 40};
        case HapticKind::Medium: return {0x5000, 0x8000, 70};
        case HapticKind::Success: return {0x8000, 0xC000, 160};
        case HapticKind::Plain: return {0xC000, 0xC000, 400};
    }
    return {0, 0, 0};
}

} // namespace

// Once SDL's controller support is down the handle must not be used, hence the early return. The
// controller is closed before the subsystem it belongs to.
DesktopHaptics::~DesktopHaptics() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    if (_startedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHaptics::SetEnabled(bool on) {
    if (on != _enabled) spdlog::debug("[Haptics] vibration {}", on ? "on" : "off");
    _enabled = on;
}

void DesktopHaptics::Pulse(HapticKind kind) {
    if (!_enabled) return;
    ++_counts[static_cast<std::size_t>(kind)];
    spdlog::debug("[Haptics] {} pulse", Name(kind));
    Rumble(kind);
}

void DesktopHaptics::Rumble(HapticKind kind) {
    // Headless runs and tests never start SDL, so they only count.
    if (_controllersUnavailable || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            spdlog::debug("[Haptics] no game controller support: {}", SDL_GetError());
            // Remembered, so later pulses do not try the start again.
            _controllersUnavailable = true;
            return;
        }
        _startedControllers = true;
    }
    auto* controller = static_cast<SDL_GameController*>(_controller);
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    // Stops at the first controller that opens; a failed open leaves null and the scan goes on.
    for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    // Stored even when null, so a handle closed above is not closed again.
    _controller = controller;
    if (!controller) return;
    const RumbleShape shape = ShapeOf(kind);
    if (SDL_GameControllerRumble(controller, shape.low, shape.high, shape.ms) != 0)
        spdlog::debug("[Haptics] the controller cannot rumble: {}", SDL_GetError());
}

} // namespace platform
