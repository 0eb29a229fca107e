#pragma once

#include "meta/Rewards.h"

// Stand-in until rewards land: one log line per call; nothing is ever drawn.
class LogOnlyRewards final : public IRewards {
public:
    std::optional<int> NextBall() override;
};
