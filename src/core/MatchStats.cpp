#include "core/MatchStats.h"

void MatchStats::CountGoal(GoalType type) {
    ++goals;
    switch (type) {
        case GoalType::Perfect: ++perfect; break;
        case GoalType::Lucky: ++lucky; break;
        case GoalType::Bouncing:
        case GoalType::Ok: ++bouncing; break;   // Ok scores as bouncing
    }
    Settle(type);
}

void MatchStats::CountMiss() {
    ++misses;
    Settle(std::nullopt);
}

void MatchStats::CountPrediction(std::optional<GoalType> goal) {
    ++predicted;
    _pending = true;
    _prediction = goal;
}

void MatchStats::Settle(std::optional<GoalType> outcome) {
    if (!_pending) return;
    _pending = false;
    if (outcome == _prediction) ++predictionMatches;
}
