#pragma once

namespace engine {

// How see-through effects combine with what is behind them.
enum class BlendMode {
    Alpha,      // covers by its alpha (confetti, trails, lines)
    Additive,   // adds light (sparks, glows); order does not matter
};

} // namespace engine
