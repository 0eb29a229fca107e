/*
 * Fills the board colours, colour presets and skylines from JSON. Each ReadJson chains its reads
 * with &&, so the first failure ends the chain and the members after it keep their defaults; a
 * caller should drop an object whose read returned false.
 */
#include "levels/VisualConfig.h"

#include "engine/assets/JsonReader.h"
#include "levels/LevelJson.h"

bool LevelBoardColors::ReadJson(const engine::JsonReader& reader) {
    return ReadHexColor(reader, "background", background) && ReadHexColor(reader, "silhouette", silhouette) &&
           ReadHexColor(reader, "name", name) && ReadHexColor(reader, "goal", goal) && ReadHexColor(reader, "border", border);
}

bool ColorPreset::ReadJson(const engine::JsonReader& reader) {
    return ReadHexColor(reader, "fillingColor", fillingColor) && reader.Optional("boardColors", boardColors);
}

bool Silhouette::Block::ReadJson(const engine::JsonReader& reader) {
    return reader.Required("left", left) && reader.Required("width", width) && reader.Required("height", height) &&
           reader.Optional("roof", roof);
}

bool Silhouette::ReadJson(const engine::JsonReader& reader) {
    if (!reader.Optional("name", name) || !reader.Required("blocks", blocks)) return false;
    // A list can be present and still hold nothing, so the length is checked apart from Required.
    if (blocks.empty()) return reader.FailAt("blocks", "must hold at least one block");
    return true;
}

bool VisualConfig::ReadJson(const engine::JsonReader& reader) {
    // Both lists are read before either length is checked, so a failed read is reported ahead of
    // an empty list.
    if (!reader.Required("availableColors", availableColors) || !reader.Required("silhouette", silhouette)) return false;
    if (availableColors.empty()) return reader.FailAt("availableColors", "must hold at least one colour preset");
    if (silhouette.empty()) return reader.FailAt("silhouette", "must hold at least one silhouette");
    return true;
}
