#include "core/MatchStats.h"

void MatchStats::CountGoal(GoalType type) {
    ++goals;
    switch (type) {
        case GoalType::Perfect: ++perfect; break;
        case GoalType::Lucky: ++lucky; break;
        case GoalType::Bouncing:
        case GoalType::Ok: ++bouncing; break;   // Ok scores as bouncing
    }
}
