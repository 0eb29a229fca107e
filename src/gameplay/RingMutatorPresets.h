#pragma once

#include <functional>

#include "engine/assets/Curve.h"
#include "gameplay/MoveType.h"

namespace engine {
class JsonReader;
}

// How moving boards move, for every ring: the curve over one period [0, 1), the swing's angle
// (degrees) and radius. Read by the ring mutators.
struct RingMoveMutatorPreset {
    engine::Curve boardMovingCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float boardSwingAngle = 30.0f;
    float boardSwingRadius = 3.0f;

    bool ReadJson(const engine::JsonReader& reader);
};

// How hiding hoops fade, for every ring. The durations of a cycle are fixed in code.
struct RingHideMutatorPreset {
    static constexpr float hideLongDuration = 1.0f;   // seconds of game time
    static constexpr float hidedTime = 5.0f;
    static constexpr float showTime = 0.2f;
    static constexpr float showedTime = 1.0f;

    engine::Curve hideCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::Curve showCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Curve hideLongCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    bool ReadJson(const engine::JsonReader& reader);
};

// What every ring point's mutator moves and fades by: the level factory's presets and the ring
// speed multipliers of the remote settings (none: every multiplier is 1). Shared by the mutators
// of a street; a new one is made when the configuration changes.
struct RingMutatorSettings {
    RingMoveMutatorPreset move;
    RingHideMutatorPreset hide;
    std::function<float(MoveType)> speedMultiplicator;

    float SpeedMultiplicator(MoveType type) const { return speedMultiplicator ? speedMultiplicator(type) : 1.0f; }
};
