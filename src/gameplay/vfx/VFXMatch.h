#pragma once

#include "gameplay/Goal.h"

namespace engine {
class SceneObject;
}

// What the effects controller reads from the match controller.
class VFXMatch {
public:
    virtual ~VFXMatch() = default;
    // The perfect series so far (`Game.PerfectX`); during a goal's effects, the series before it.
    virtual int PerfectX() const = 0;
    // The points of a goal without a card level (`ScoringSystem.GetPoints`).
    virtual int GoalPoints(const Goal& goal) const = 0;
    // The ball in play's object; null between levels.
    virtual engine::SceneObject* BallInPlay() const = 0;
};
