#pragma once

#include <functional>
#include <memory>

#include "gameplay/MoveType.h"
#include "gameplay/RingMutatorPresets.h"
#include "levels/RingMutatorsLink.h"

// Applies each ring's rolled parameters to the ring point's mutator, with the street's presets
// and ring speed multipliers, and tells it when its segment goes back to the pool. The level
// factory owns one and updates it when its configuration changes.
class RingPointMutatorsLink final : public RingMutatorsLink {
public:
    RingPointMutatorsLink();

    void SetPresets(const RingMoveMutatorPreset& move, const RingHideMutatorPreset& hide);
    // The remote ring speeds by motion (`GameSettingsProvider::GameRingsSpeedMultiplicator`);
    // none: 1 for every motion.
    void SetSpeedMultiplicator(std::function<float(MoveType)> speedMultiplicator);
    const std::shared_ptr<const RingMutatorSettings>& Settings() const { return _settings; }

    void SetParams(const RingPointMutatorParams& parameters, RingPoint& ringPoint) override;
    void OnReturnToPool(RingPoint& ringPoint) override;

private:
    void Replace(RingMutatorSettings settings);

    std::shared_ptr<const RingMutatorSettings> _settings;
};
