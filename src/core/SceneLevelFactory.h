#pragma once

#include "core/ILevelFactory.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class LevelFactory;

// The game scene's level factory as the match controller asks for it. Lives on the factory's
// object, so it goes when the factory goes; a missing or unconfigured factory serves no level.
class SceneLevelFactory final : public engine::Component, public ILevelFactory {
public:
    void SetFactory(LevelFactory* factory) { _factory = factory; }
    LevelFactory* Factory() const { return _factory.Get(); }

    Level* StartLevelImmediate(int levelIndex) override;
    Level* StartPreloadedLevel() override;
    void PreloadLevel(int levelIndex) override;
    bool IsPreloaded() const override;
    void OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff) override;

private:
    // The factory when it can build levels; else null, logged once.
    LevelFactory* Ready();

    engine::Ref<LevelFactory> _factory;
    bool _reportedUnready = false;
};
