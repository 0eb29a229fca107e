#pragma once

#include <optional>

// The reward facade: every card the player wins comes out of it.
class IRewards {
public:
    virtual ~IRewards() = default;
    // One full roulette draw: a ball type (its value) or none when nothing can be drawn.
    virtual std::optional<int> NextBall() = 0;
};
