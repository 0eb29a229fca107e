/*
 * Counts goals and misses and compares each outcome with the prediction made for the throw.
 * CountPrediction() has to come before the CountGoal() or CountMiss() that settles it; a result
 * with no prediction pending leaves the prediction counters alone.
 */
#include "core/MatchStats.h"

#include <spdlog/spdlog.h>

void MatchStats::CountGoal(GoalType type, std::optional<GoalType> wentIn) {
    ++goals;
    switch (type) {
        case GoalType::Perfect: ++perfect; break;
        case GoalType::Lucky: ++lucky; break;
        case GoalType::Bouncing:
        case GoalType::Ok: ++bouncing; break;   // Ok scores as bouncing
    }
    // A goal scored Perfect with wentIn Lucky raises perfect but is settled as Lucky.
    Settle(wentIn.value_or(type));
}

void MatchStats::CountMiss() {
    ++misses;
    Settle(std::nullopt);
}

void MatchStats::CountPrediction(std::optional<GoalType> goal) {
    _pending = true;
    _prediction = goal;
}

void MatchStats::Settle(std::optional<GoalType> outcome) {
    if (!_pending) return;
    _pending = false;
    ++predicted;
    // Two empty optionals compare equal, so a predicted miss that is a miss counts as a match.
    if (outcome == _prediction) {
        ++predictionMatches;
        return;
    }
    const auto name = [](std::optional<GoalType> goal) { return goal ? static_cast<int>(*goal) : -1; };
    spdlog::info("[Game] the throw ended otherwise than predicted: predicted {}, came {} (grades as numbers, -1 a miss)",
                 name(_prediction), name(outcome));
}
