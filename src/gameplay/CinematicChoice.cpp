/*
 * Decides from plain values, with no state, whether a throw or a level gets the cinematic.
 */
#include "gameplay/CinematicChoice.h"

bool CinematicWanted(SlowMotionParameter rule, bool predictedGoal, bool finishesLevel) {
    switch (rule) {
        case SlowMotionParameter::OnlyLastRing: return predictedGoal && finishesLevel;
        case SlowMotionParameter::AllFailShoots: return !predictedGoal;
        case SlowMotionParameter::AllGoalShoots: return predictedGoal;
        case SlowMotionParameter::Always: return true;
    }
    return false;
}

bool LevelShowsCinematic(int levelIndex, int levelModule) {
    if (levelIndex == 0 || levelIndex == 1) return true;
    // The module is tested first so the remainder never divides by zero. With module 5, levels 5
    // and 10 pass.
    return levelModule >= 1 && levelIndex % levelModule == 0;
}
