#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/routine/Routine.h"
#include "levels/LevelConstructor.h"
#include "levels/RandomLevelsConfig.h"

namespace engine {
class JsonReader;
class ResourceStore;
class TemplateLibrary;
}

// The city and layout that serve one index of the preset list ("graphicPreset" is not read).
struct LevelPreset {
    std::string segmentConfig;
    std::string generationParams;
    std::string graphicPreset;

    bool ReadJson(const engine::JsonReader& reader);
};

// An index served by an authored level template.
struct OverriddenLevelParams {
    int levelIndex = 0;
    std::string overriddenLevel;

    bool ReadJson(const engine::JsonReader& reader);
};

// Maps level indices to what builds them: index i below the count of `presets` uses presets[i]
// (index 0 is entry 0), every later index takes the end-game lists in turn, and `overridden`
// indices are authored levels. Also the score goal of every level.
//
// JSON: { "presets": [{ "segmentConfig": "Levels/Cities/Harbour", "generationParams": "Levels/Generation/Infinite" }, ...],
//         "overridden": [{ "levelIndex": 1, "overriddenLevel": "Levels/Tutorial/Level01" }, ...],
//         "endGameRandomConfig": {...} }
//
// A city or layout asset that cannot be loaded is a log line and the first entry of the same list
// serves instead; Validate() makes sure those first entries load.
class LevelsProgression {
public:
    RandomLevelsConfig endGameRandomConfig;
    std::vector<LevelPreset> presets;
    std::vector<OverriddenLevelParams> overridden;

    bool ReadJson(const engine::JsonReader& reader);

    // Problems that make levels impossible to build (each one line); empty when the progression
    // is usable. Assets that fail but have a fallback are logged as warnings, not listed.
    std::vector<std::string> Validate(engine::ResourceStore& resources, engine::TemplateLibrary& templates) const;

    bool IsLevelOverridden(int index) const;
    // Logs the index and the template's path, and loads it; null when it does not load.
    engine::TemplatePtr GetOverriddenLevel(int index, engine::TemplateLibrary& templates) const;

    // The parameters of `index`, loaded at once; its graphics preset follows the index.
    std::shared_ptr<LevelConstructor> GetLevelParams(int index, engine::ResourceStore& resources);
    // The same spread over frames (the assets load in the background); its graphics preset is
    // drawn at random, never the one drawn last by this routine. Then GetLoadedLevelParams().
    engine::Routine LoadLevelParamsAsync(int index, engine::ResourceStore& resources);
    std::shared_ptr<LevelConstructor> GetLoadedLevelParams() const { return _levelParams; }

    // GetTargetScore for indices above 1, the remote first-level goal for 1 and below.
    int GetScoreForCompleteLevel(int index, int scoreToFinishFirstLevel) const;
    void OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff);
    // The graphics preset drawn for a background load: a random index other than the last one.
    int GetGraphicsIndex();

private:
    // The city and layout paths of `index`, stripped, and the fallbacks of their lists.
    struct Paths {
        std::string city, generation, cityFallback, generationFallback;
    };
    Paths ChoosePaths(int index) const;
    const GraphicsPreset& GraphicsByIndex(int index) const;

    std::shared_ptr<LevelConstructor> _levelParams;
    int _prevGraphicIndex = -1;
};
