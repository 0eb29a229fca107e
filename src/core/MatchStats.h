#pragma once

#include <cstdint>
#include <optional>

#include "gameplay/Goal.h"

// What happened in the match so far, counted from its events (throws, goals by grade, misses,
// how many throws went as predicted, throws at mutated hoops, and the level flow: levels won,
// restarts, continues and skipped ring points): the headless run's summary reports it.
struct MatchStats {
    std::int64_t throws = 0;
    std::int64_t goals = 0;
    std::int64_t perfect = 0;
    std::int64_t bouncing = 0;
    std::int64_t lucky = 0;
    std::int64_t misses = 0;
    std::int64_t predicted = 0;           // settled throws that had a prediction
    std::int64_t predictionMatches = 0;   // those whose predicted grade, or miss, came true
    std::int64_t levelsWon = 0;           // levels whose score reached the goal
    std::int64_t restarts = 0;            // levels started over (after a miss or by a button)
    std::int64_t continues = 0;           // ring points retried after a miss (a continue taken)
    std::int64_t skips = 0;               // ring points passed without a goal
    std::int64_t mutatedThrows = 0;       // throws at a hoop that moved, swung or faded

    // A goal scored as `type`; `wentIn` is the grade the physics gave it, which a prediction is
    // measured against (a followed throw scores its predicted grade whatever the physics said).
    void CountGoal(GoalType type, std::optional<GoalType> wentIn = std::nullopt);
    void CountMiss();
    // A throw predicted to score `goal` (empty: a miss); its outcome settles it.
    void CountPrediction(std::optional<GoalType> goal);

private:
    void Settle(std::optional<GoalType> outcome);
    bool _pending = false;
    std::optional<GoalType> _prediction;
};
