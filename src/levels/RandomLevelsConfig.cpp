/*
 * Loads the settings of the end-game levels and computes the score goal of a level step by step.
 */
#include "levels/RandomLevelsConfig.h"

#include <cmath>
#include <cstdint>

#include "engine/assets/JsonReader.h"

// With the defaults 3, 2 and 0.25, level 1 needs 3, level 2 ceil(3 + 2) = 5, level 3 ceil(5 +
// 2.25) = 8 and level 4 ceil(8 + 2.5) = 11.
int RandomLevelsConfig::GetTargetScore(int levelIndex) const {
    std::int64_t t = firstTargetScore;
    if (levelIndex - 1 <= 0) return firstTargetScore;
    float c = scoringCoeff;
    for (int i = 1; i <= levelIndex - 1; ++i) {
        t = static_cast<std::int64_t>(std::ceil(static_cast<float>(t) + c));
        // Checked on each step, before the narrowing cast below could lose bits.
        if (t >= kMaxTargetScore) return kMaxTargetScore;
        c += scoringDeltaCoeff;
    }
    return static_cast<int>(t);
}

bool RandomLevelsConfig::ReadJson(const engine::JsonReader& reader) {
    return reader.Required("segmentConfigs", segmentConfigs) && reader.Required("generationParams", generationParams) &&
           reader.Required("graphicPresets", graphicPresets) && reader.Optional("firstTargetScore", firstTargetScore) &&
           reader.Optional("scoringCoeff", scoringCoeff) && reader.Optional("scoringDeltaCoeff", scoringDeltaCoeff) &&
           reader.Optional("boardMovePreset", boardMovePreset) && reader.Optional("boardHidePreset", boardHidePreset);
}
