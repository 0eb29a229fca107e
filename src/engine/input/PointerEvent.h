#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

// Screen units are the window's own coordinates (SDL window coordinates; origin top left, y
// down). A headless screen is 1280 x 720 of them at 96 dots per inch.
struct ScreenMetrics {
    static constexpr float kDefaultDpi = 96.0f;

    glm::vec2 size{1280.0f, 720.0f};   // screen units
    float dpi = kDefaultDpi;           // dots per inch; see WithDpi

    // A DPI the platform could not report (0, negative, NaN) counts as the default: the throw
    // divides drag lengths by it.
    static float UsableDpi(float dpi) { return dpi > 0.0f && dpi < 1.0e5f ? dpi : kDefaultDpi; }
};

// What the pointer did, as the platform reports it: the mouse's left button or the first finger.
enum class PointerAction : std::uint8_t { Down, Move, Up };

std::string_view ToString(PointerAction action);   // "down", "move", "up"

struct PointerSample {
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};   // screen units

    friend bool operator==(const PointerSample&, const PointerSample&) = default;
};

// The four pointer events the play area hears.
enum class PointerEventKind : std::uint8_t { Down, BeginDrag, Drag, Up };

std::string_view ToString(PointerEventKind kind);

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    glm::vec2 position{0.0f};        // screen units, now
    glm::vec2 pressPosition{0.0f};   // screen units, where this gesture went down
    glm::vec2 delta{0.0f};           // screen units moved since the gesture's previous event
    float dpi = ScreenMetrics::kDefaultDpi;
    std::uint32_t gesture = 0;       // counts presses; every event of one press shares it

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

} // namespace engine
