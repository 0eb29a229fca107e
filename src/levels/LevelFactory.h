#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "levels/LevelConstructor.h"
#include "levels/LevelMutatorsConfig.h"
#include "levels/LevelsProgression.h"
#include "levels/RandomWrapper.h"
#include "levels/RingPointMutatorsLink.h"
#include "levels/VisualConfig.h"

class GameObjectPool;
class GeneratedLevel;
class InfiniteLevel;
class Level;
class RingMutatorsLink;

// Where the factory's configuration assets are (resource paths).
struct LevelFactoryAssets {
    std::string progression = "Levels/LevelsProgression";
    std::string visualConfig = "Levels/VisualConfig";
    std::string mutatorsConfig = "Levels/MutatorsConfig";
};

// Turns a level index into a playable level under the factory's object: an authored level, a
// finite generated street or a streamed one, with its goal, city name, skyline, colours and look.
// It builds the next level in the background while the win screen waits, one step per frame:
//
//   frame 0      PreloadLevel(i): the city asset is requested (read on a worker thread)
//   frames 1..   each waits for its asset; the layout asset likewise
//   then         one segment template prewarmed per frame (streamed levels), or one section
//                per frame (finite levels); then the first three segments
//   last         IsPreloaded() turns true; one more frame ends the routine
//
// The match controller starts the current level with StartPreloadedLevel() when IsPreloaded(),
// else StartLevelImmediate(index). Template fields: "progression", "visualConfig",
// "mutatorsConfig" (resource paths; the defaults are LevelFactoryAssets').
class LevelFactory : public engine::Component {
public:
    // The remote "ScoreToFinishFirstLevel", read when a goal is asked for (settable for tests).
    std::function<int()> scoreToFinishFirstLevel;

    LevelFactory();

    // Loads and checks the configuration; false (logged) when no level can be built from it.
    bool LoadConfiguration(const LevelFactoryAssets& assets = {});
    // The same from assets already in hand (null ones are refused).
    bool UseConfiguration(std::shared_ptr<const LevelsProgression> progression,
                          std::shared_ptr<const VisualConfig> visualConfig,
                          std::shared_ptr<const LevelMutatorsConfig> mutatorsConfig);
    bool IsConfigured() const { return _configured; }
    // Where segments come from (else the scene's pool) and where rolled ring parameters go (else
    // the factory's own link, which applies them to the ring points' mutators).
    void Link(GameObjectPool* pool, RingMutatorsLink* mutators);
    // The remote ring speeds by motion that moving boards follow (else 1).
    void SetRingSpeedMultiplicator(std::function<float(MoveType)> speedMultiplicator);
    RingPointMutatorsLink& RingMutators() { return _ringMutators; }

    Level* StartLevelImmediate(int index);
    Level* StartPreloadedLevel();
    void PreloadLevel(int index);
    bool IsPreloaded() const { return _isPreloaded; }
    Level* PreloadedLevel() const { return _preloadedLevel.Get(); }
    Level* CurrentPlayingLevel() const { return _currentPlayingLevel.Get(); }

    int GetLevelsCountInGroup(int levelIndex) const;
    int GetPreviousGroupEnd(int levelIndex) const;
    std::string GetCityNameByIndex(int index);
    CityVisualPreset GetVisualPresetByLevelIndex(int index) const;
    int GetScoreForCompleteLevel(int levelIndex) const;
    void OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff);
    const RingMoveMutatorPreset& BoardMovePreset() const { return _progression.endGameRandomConfig.boardMovePreset; }
    const RingHideMutatorPreset& BoarHidingPreset() const { return _progression.endGameRandomConfig.boardHidePreset; }
    void UnloadAllUnusedLevels();

    const LevelsProgression& Progression() const { return _progression; }
    const std::vector<int>& SegmentIndexBag() const { return _segIndexes; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;

private:
    void ProcessLevelParams(LevelConstructor& params, int index);
    Level* CreateLevelByParameters(const std::shared_ptr<LevelConstructor>& params, int index);
    engine::Routine CreateLevelByParametersAsync(std::shared_ptr<LevelConstructor> params, int index);
    engine::Routine PreloadRoutine(int index);
    Level* InstantiateOverridden(int index, bool active);
    InfiniteLevel& NewInfiniteLevel(bool active);
    GeneratedLevel& NewFiniteLevel(bool active);
    void AddSection(GeneratedLevel& level, const CityPreset& city, glm::vec3& position);
    void DecorateLevel(Level& level, int index, const GraphicsPreset& graphics);
    void SetLevelColor(Level& level, const CityVisualPreset& visual) const;
    void UnloadLevel(Level& level);
    GameObjectPool* Pool() const;

    LevelFactoryAssets _assets;
    bool _configured = false;
    LevelsProgression _progression;
    std::shared_ptr<const VisualConfig> _visualConfig;
    std::shared_ptr<const LevelMutatorsConfig> _mutatorsConfig;
    RandomWrapper _rand;
    std::vector<engine::Ref<Level>> _loadedLevels;
    engine::Ref<GeneratedLevel> _lastGeneratedLevel;
    engine::Ref<Level> _currentPlayingLevel;
    engine::Ref<Level> _preloadedLevel;
    bool _isPreloaded = false;
    std::vector<int> _segIndexes;   // unused section indices of finite levels; lives with the factory
    engine::Ref<GameObjectPool> _pool;
    RingMutatorsLink* _mutators = nullptr;
    RingPointMutatorsLink _ringMutators;
    engine::RoutineHandle _preload;
    bool _loadOnAwake = false;   // made from a template: load the configuration it names
};
