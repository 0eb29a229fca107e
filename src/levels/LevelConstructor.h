#pragma once

#include <memory>

#include "levels/CityPreset.h"
#include "levels/GraphicsPreset.h"
#include "levels/LevelGenerationParams.h"

// The parameters of one load of a level index: its city, its layout, its look and its goal.
struct LevelConstructor {
    std::shared_ptr<const CityPreset> city;
    std::shared_ptr<const LevelGenerationParams> generation;
    GraphicsPreset graphics;
    int targetScore = 0;
};
