/*
 * Fills the board motion and hoop fade presets from configuration; each && chain stops at the
 * first read that returns false, leaving the later fields untouched.
 */
#include "gameplay/RingMutatorPresets.h"

#include "engine/assets/JsonReader.h"

bool RingMoveMutatorPreset::ReadJson(const engine::JsonReader& reader) {
    return reader.Optional("boardMovingCurve", boardMovingCurve) && reader.Optional("boardSwingAngle", boardSwingAngle) &&
           reader.Optional("boardSwingRadius", boardSwingRadius);
}

bool RingHideMutatorPreset::ReadJson(const engine::JsonReader& reader) {
    return reader.Optional("hideCurve", hideCurve) && reader.Optional("showCurve", showCurve) &&
           reader.Optional("hideLongCurve", hideLongCurve);
}
