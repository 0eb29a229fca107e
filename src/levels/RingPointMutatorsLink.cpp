#include "levels/RingPointMutatorsLink.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/RingPointMutatorParams.h"

// Starts with default settings so that _settings is never null; the setters and SetParams
// dereference it unchecked.
RingPointMutatorsLink::RingPointMutatorsLink() : _settings(std::make_shared<const RingMutatorSettings>()) {}

// Mutators keep the settings they were given until their ring is rolled again; a new object
// leaves theirs untouched.
void RingPointMutatorsLink::Replace(RingMutatorSettings settings) {
    _settings = std::make_shared<const RingMutatorSettings>(std::move(settings));
}

void RingPointMutatorsLink::SetPresets(const RingMoveMutatorPreset& move, const RingHideMutatorPreset& hide) {
    // Copying the whole object keeps the speed function set earlier; SetSpeedMultiplicator keeps
    // the presets in the same way.
    RingMutatorSettings settings = *_settings;
    settings.move = move;
    settings.hide = hide;
    Replace(std::move(settings));
}

void RingPointMutatorsLink::SetSpeedMultiplicator(std::function<float(MoveType)> speedMultiplicator) {
    RingMutatorSettings settings = *_settings;
    settings.speedMultiplicator = std::move(speedMultiplicator);
    Replace(std::move(settings));
}

void RingPointMutatorsLink::SetParams(const RingPointMutatorParams& parameters, RingPoint& ringPoint) {
    RingPointMutator* mutator = ringPoint.GetRingPointMutator();
    if (!mutator) {
        spdlog::error("[RingMutators] {} has no mutator; its roll is lost", ringPoint.Object().Name());
        return;
    }
    // The settings go in before the roll, so that the roll is applied with the current presets and
    // speeds.
    if (&mutator->Settings() != _settings.get()) mutator->SetSettings(_settings);
    spdlog::debug("[RingMutators] {}: move {}, hiding {}, walls {}, bonus {}, value {}, tutorial {}", ringPoint.Object().Name(),
                  static_cast<int>(parameters.moveType), parameters.isHiding, parameters.activeWalls,
                  static_cast<int>(parameters.bonus), parameters.randomValue, parameters.isTutorial);
    mutator->SetParams(parameters, ringPoint);
}

void RingPointMutatorsLink::OnReturnToPool(RingPoint& ringPoint) {
    if (RingPointMutator* mutator = ringPoint.GetRingPointMutator()) mutator->OnReturnToPool();
}
