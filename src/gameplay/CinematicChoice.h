#pragma once

#include <cstdint>

// Which throws the match controller follows with the cinematic camera.
enum class SlowMotionParameter : std::int32_t { OnlyLastRing = 1, AllFailShoots = 2, AllGoalShoots = 3, Always = 4 };

// The rule's verdict on one throw: `predictedGoal` is the prediction's outcome, `finishesLevel`
// whether the predicted goal's points reach the level's target.
bool CinematicWanted(SlowMotionParameter rule, bool predictedGoal, bool finishesLevel);

// Levels 0 and 1 always show the cinematic; later ones when their index is an exact multiple of
// `levelModule`. A module below 1 leaves only levels 0 and 1.
bool LevelShowsCinematic(int levelIndex, int levelModule);
