/*
 * Reads hex colours from JSON fields and trims editor endings off asset names.
 */
#include "levels/LevelJson.h"

#include "engine/assets/HexColor.h"
#include "engine/assets/JsonReader.h"

bool ReadHexColor(const engine::JsonReader& reader, std::string_view key, glm::vec4& out) {
    if (!reader.ExpectObject()) return false;
    // A missing key succeeds and leaves out as it was, so the caller's value serves as the
    // default.
    if (!reader.Has(key)) return true;
    std::string text;
    if (!reader.At(key).Read(text)) return false;
    if (!engine::ParseHexColor(text, out)) return reader.FailAt(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return true;
}

bool ReadHexColor(const engine::JsonReader& reader, std::string_view key, glm::vec3& out) {
    // Starts from the caller's colour, so a missing key gives it back unchanged; a parsed alpha is
    // dropped.
    glm::vec4 color(out, 1.0f);
    if (!ReadHexColor(reader, key, color)) return false;
    out = glm::vec3(color);
    return true;
}

std::string StripAssetSuffix(std::string_view path) {
    std::string stripped(path);
    // Each ending is tried once, in this order: "a.prefab.asset" becomes "a", but "a.asset.prefab"
    // becomes "a.asset".
    for (const std::string_view suffix : {std::string_view(".asset"), std::string_view(".prefab")}) {
        if (stripped.size() >= suffix.size() && stripped.compare(stripped.size() - suffix.size(), suffix.size(), suffix) == 0)
            stripped.erase(stripped.size() - suffix.size());
    }
    return stripped;
}
