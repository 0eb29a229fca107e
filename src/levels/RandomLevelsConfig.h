#pragma once

#include <string>
#include <vector>

#include "gameplay/RingMutatorPresets.h"
#include "levels/GraphicsPreset.h"

namespace engine {
class JsonReader;
}

// The levels beyond the preset list, taken in turn, and what every level shares: the graphics
// presets, the score-goal series and the board motion and hiding presets.
//
// JSON: { "segmentConfigs": ["Levels/Cities/Harbour", ...], "generationParams": ["Levels/Generation/Infinite"],
//         "graphicPresets": [{ "fogColor": ..., "cameraClearColor": ... }, ...],
//         "firstTargetScore": 3, "scoringCoeff": 2, "scoringDeltaCoeff": 0.25,
//         "boardMovePreset": {...}, "boardHidePreset": {...} }
struct RandomLevelsConfig {
    // Score goals stop here rather than overflow (the level keeps an int).
    static constexpr int kMaxTargetScore = 2147483647;

    std::vector<std::string> segmentConfigs;
    std::vector<std::string> generationParams;
    std::vector<GraphicsPreset> graphicPresets;
    int firstTargetScore = 3;
    float scoringCoeff = 2.0f;
    float scoringDeltaCoeff = 0.25f;
    RingMoveMutatorPreset boardMovePreset;
    RingHideMutatorPreset boardHidePreset;

    // The goal of level L: from `firstTargetScore`, L - 1 times t = ceiling(t + c) with c growing
    // by the delta each time (single precision, as the series was tuned). Kept in 64 bits and
    // capped at kMaxTargetScore, so huge indices neither overflow nor loop without need.
    int GetTargetScore(int levelIndex) const;

    bool ReadJson(const engine::JsonReader& reader);
};
