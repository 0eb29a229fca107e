/*
 * Reads a level's look from JSON in chains of &&, so the first read that fails skips the ones
 * after it and makes the whole preset fail.
 */
#include "levels/GraphicsPreset.h"

#include "engine/assets/JsonReader.h"
#include "levels/LevelJson.h"

bool PostEffectSettings::ReadJson(const engine::JsonReader& reader) {
    return reader.Optional("bloomIntensity", bloomIntensity) && reader.Optional("vignette", vignette) &&
           reader.Optional("saturation", saturation) && reader.Optional("contrast", contrast);
}

bool GraphicsPreset::ReadJson(const engine::JsonReader& reader) {
    return reader.Optional("renderSettings", renderSettings) && ReadHexColor(reader, "fogColor", fogColor) &&
           ReadHexColor(reader, "cameraClearColor", cameraClearColor);
}
