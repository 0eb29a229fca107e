#pragma once

class Level;

// What the match controller asks of the level factory: the level of an index, now or built
// ahead. Null results mean there is no such level (logged by the factory).
class ILevelFactory {
public:
    virtual ~ILevelFactory() = default;

    virtual Level* StartLevelImmediate(int levelIndex) = 0;
    virtual Level* StartPreloadedLevel() = 0;
    virtual void PreloadLevel(int levelIndex) = 0;
    virtual bool IsPreloaded() const = 0;
    virtual void OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff) = 0;
};
