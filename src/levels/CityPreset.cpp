/*
 * Fills a city preset from JSON and turns its segment paths into loaded templates. ReadJson checks
 * the three step ranges and reads the lists first, then resolves the paths through the template
 * library the reader carries. It returns false at the first thing it refuses, and fields read
 * before that point may already hold new values.
 */
#include "levels/CityPreset.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/TemplateLibrary.h"
#include "levels/LevelJson.h"

namespace {

bool ReadRange(const engine::JsonReader& reader, const char* minKey, const char* maxKey, float& min, float& max) {
    if (!reader.Required(minKey, min) || !reader.Required(maxKey, max)) return false;
    // Equal ends pass, so 0 and 0 gives a fixed step on that axis.
    if (max < min) return reader.FailAt(maxKey, "is below its minimum");
    return true;
}

} // namespace

bool CityPreset::ReadJson(const engine::JsonReader& reader) {
    std::vector<std::string> segmentPaths;
    if (!ReadRange(reader, "dxMin", "dxMax", dxMin, dxMax) || !ReadRange(reader, "dyMin", "dyMax", dyMin, dyMax) ||
        !ReadRange(reader, "dzMin", "dzMax", dzMin, dzMax) || !reader.Required("availableSegments", segmentPaths) ||
        !reader.Required("availableCityName", availableCityName))
        return false;
    engine::TemplateLibrary* library = reader.Assets().templates;
    if (!library) return reader.Fail("names segment templates, but no template library is at hand");
    // Cleared so that a second read replaces the segments instead of adding to them.
    availableSegments.clear();
    for (const std::string& path : segmentPaths) {
        if (engine::TemplatePtr segment = library->Get(StripAssetSuffix(path))) {
            availableSegments.push_back(std::move(segment));
        } else {
            spdlog::error("[CityPreset] {}: segment \"{}\" is missing; the city goes on without it", reader.File(), path);
        }
    }
    // Counts loaded templates, not listed paths: three paths of which none loads are refused here.
    if (availableSegments.empty()) return reader.FailAt("availableSegments", "holds no segment that loads");
    if (availableCityName.empty()) return reader.FailAt("availableCityName", "must hold at least one name");
    return true;
}

bool CityPreset::ListsSegment(const engine::TemplatePtr& segment) const {
    return std::find(availableSegments.begin(), availableSegments.end(), segment) != availableSegments.end();
}
