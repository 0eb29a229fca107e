#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdint>

namespace engine::ui {

// An sRGB colour with straight alpha, 8 bits a channel (what the UI draws with).
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // 0xRRGGBB, opaque.
    static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    constexpr Color WithAlpha(float alpha) const {
        return {r, g, b, static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * a + 0.5f)};
    }
    // Towards white (amount > 0) or black (amount < 0), -1..1.
    constexpr Color Shade(float amount) const {
        const float target = amount > 0 ? 255.0f : 0.0f;
        const float t = std::clamp(amount < 0 ? -amount : amount, 0.0f, 1.0f);
        auto mix = [&](std::uint8_t c) { return static_cast<std::uint8_t>(c + (target - c) * t + 0.5f); };
        return {mix(r), mix(g), mix(b), a};
    }
    static constexpr Color Mix(Color from, Color to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        auto mix = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * t + 0.5f); };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

// An axis-aligned rectangle in design units (see UiScale): origin top left, y down.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static constexpr Rect FromSize(glm::vec2 topLeft, glm::vec2 size) { return {topLeft, topLeft + size}; }
    static constexpr Rect FromCenter(glm::vec2 center, glm::vec2 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr glm::vec2 Size() const { return max - min; }
    constexpr glm::vec2 Center() const { return (min + max) * 0.5f; }
    constexpr bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    constexpr bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // Grown on every side by `amount` (shrunk when negative).
    constexpr Rect Expanded(float amount) const { return {min - amount, max + amount}; }
    constexpr Rect Expanded(glm::vec2 amount) const { return {min - amount, max + amount}; }
    constexpr Rect Translated(glm::vec2 by) const { return {min + by, max + by}; }
    // Scaled about its centre.
    constexpr Rect Scaled(float factor) const { return FromCenter(Center(), Size() * factor); }
    // A part given in fractions of this rectangle: Sub({0, 0.5}, {1, 1}) is the lower half.
    constexpr Rect Sub(glm::vec2 fromFraction, glm::vec2 toFraction) const {
        return {min + Size() * fromFraction, min + Size() * toFraction};
    }
    static constexpr Rect Lerp(const Rect& a, const Rect& b, float t) {
        return {a.min + (b.min - a.min) * t, a.max + (b.max - a.max) * t};
    }
};

enum class Align { Left, Center, Right };

} // namespace engine::ui
