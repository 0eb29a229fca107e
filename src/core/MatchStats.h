#pragma once

#include <cstdint>

#include "gameplay/Goal.h"

// What happened in the match so far, counted from its events (throws, goals by grade, misses):
// the headless run's summary reports it.
struct MatchStats {
    std::int64_t throws = 0;
    std::int64_t goals = 0;
    std::int64_t perfect = 0;
    std::int64_t bouncing = 0;
    std::int64_t lucky = 0;
    std::int64_t misses = 0;

    void CountGoal(GoalType type);
};
