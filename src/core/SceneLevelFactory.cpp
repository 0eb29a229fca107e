/*
 * Passes level requests on to a LevelFactory held by reference, after Ready() has checked that it
 * still exists and is configured. Without a usable factory the start calls return null and the
 * other requests do nothing.
 */
#include "core/SceneLevelFactory.h"

#include <spdlog/spdlog.h>

#include "levels/LevelFactory.h"

LevelFactory* SceneLevelFactory::Ready() {
    LevelFactory* factory = _factory.Get();
    if (factory && factory->IsConfigured()) return factory;
    // The flag is never cleared, so one component logs only the first reason it meets: a factory
    // reported as unconfigured is not reported again when it is gone.
    if (!_reportedUnready) {
        spdlog::error("[Game] the level factory {}; no level can start", factory ? "has no usable configuration" : "is gone");
        _reportedUnready = true;
    }
    return nullptr;
}

Level* SceneLevelFactory::StartLevelImmediate(int levelIndex) {
    LevelFactory* factory = Ready();
    return factory ? factory->StartLevelImmediate(levelIndex) : nullptr;
}

Level* SceneLevelFactory::StartPreloadedLevel() {
    LevelFactory* factory = Ready();
    return factory ? factory->StartPreloadedLevel() : nullptr;
}

void SceneLevelFactory::PreloadLevel(int levelIndex) {
    if (LevelFactory* factory = Ready()) factory->PreloadLevel(levelIndex);
}

bool SceneLevelFactory::IsPreloaded() const {
    // Goes round Ready(), so that a mere question neither logs nor uses up the single report.
    const LevelFactory* factory = _factory.Get();
    return factory && factory->IsPreloaded();
}

void SceneLevelFactory::OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff) {
    if (LevelFactory* factory = Ready()) factory->OverrideLevelScoringConfig(firstTargetScore, scoringCoeff, scoringDeltaCoeff);
}
