/*
 * Reads a generated level's layout from JSON; length is checked only for finite levels, where 0 is
 * refused.
 */
#include "levels/LevelGenerationParams.h"

#include "engine/assets/JsonReader.h"

bool LevelGenerationParams::ReadJson(const engine::JsonReader& reader) {
    if (!reader.Required("isInfinite", isInfinite) || !reader.Optional("length", length)) return false;
    if (!isInfinite && length < 1) return reader.FailAt("length", "must be at least 1 for a finite level");
    return true;
}
