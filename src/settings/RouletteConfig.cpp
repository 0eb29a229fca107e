/*
 * Reads the nine roulette numbers from JSON over the code defaults, and hands out the loaded asset
 * or, failing that, a fresh object that still holds those defaults.
 */
#include "settings/RouletteConfig.h"

#include "engine/assets/ResourceStore.h"

#include <spdlog/spdlog.h>

namespace {

// Works on a copy and writes `out` only after the range check, so a refused value such as -1 or
// 1000001 leaves the field as it was.
bool ReadCount(const engine::JsonReader& reader, std::string_view key, int& out) {
    int value = out;
    if (!reader.Optional(key, value)) return false;
    if (value < 0 || value > RouletteConfig::kMaxValue)
        return reader.FailAt(key, "must be from 0 to " + std::to_string(RouletteConfig::kMaxValue));
    out = value;
    return true;
}

} // namespace

bool RouletteConfig::ReadJson(const engine::JsonReader& reader) {
    // The chain stops at the first field that fails. Fields read before it keep their new values,
    // so after a false return the object may be partly updated.
    return reader.ExpectObject() && ReadCount(reader, "commonWeight", commonWeight) &&
           ReadCount(reader, "rareWeight", rareWeight) && ReadCount(reader, "epicWeight", epicWeight) &&
           ReadCount(reader, "rareGuarantee", rareGuarantee) && ReadCount(reader, "epicGuarantee", epicGuarantee) &&
           ReadCount(reader, "secondLastCardNonDropGuarantee", secondLastCardNonDropGuarantee) &&
           ReadCount(reader, "lastCardNonDropGuarantee", lastCardNonDropGuarantee) &&
           ReadCount(reader, "secondLastCardDropChanceForRarity", secondLastCardDropChanceForRarity) &&
           ReadCount(reader, "lastCardDropChanceForRarity", lastCardDropChanceForRarity);
}

std::shared_ptr<const RouletteConfig> LoadDefaultRouletteConfig(engine::ResourceStore* store) {
    if (store)
        if (auto config = store->Load<RouletteConfig>(RouletteConfig::kResourcePath)) return config;
    spdlog::warn("[RemoteSettingProvider] no {} asset; the roulette keys default to the code values", RouletteConfig::kResourcePath);
    return std::make_shared<const RouletteConfig>();
}
