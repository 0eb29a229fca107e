#pragma once

#include "profile/Enums.h"

#include <cstdint>

// How a ball went in. Grading never produces Ok; it scores like Bouncing.
enum class GoalType : std::int32_t { Ok = 0, Bouncing = 1, Perfect = 2, Lucky = 3 };

// One goal: its grade and the ball that scored it.
struct Goal {
    GoalType goalType = GoalType::Ok;
    profile::BallType ballType{};
};
