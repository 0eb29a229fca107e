#pragma once

#include <cstdint>

// The match controller's states (`Game::State`). Pause: no shot is taken; Aim: the ball waits
// on its stand; Shoot: a thrown ball is in flight; Lose: a miss waits for its outcome. Win is
// never entered: a won level stays in Shoot until the next level starts.
enum class MatchState : std::int32_t { Pause = 0, Aim = 1, Shoot = 2, Win = 3, Lose = 4 };
