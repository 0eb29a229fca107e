#pragma once

#include "gameplay/PoolGameObject.h"

// A marker of the trajectory preview, taken from the pool for each dot of the path. Its pool
// hooks do nothing: the preview places it and lets it go.
class TrajectoryItem : public PoolGameObject {
public:
    void Activate() override {}
    void Deactivate() override {}
};
