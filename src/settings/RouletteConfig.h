#pragma once

#include "engine/assets/JsonReader.h"

#include <memory>
#include <string_view>

namespace engine {
class ResourceStore;
}

// The roulette's weights and guarantees as shipped ("Roulette/RouletteConfig"); the defaults of
// the nine roulette remote keys. The initialisers are the values used when the asset is missing.
struct RouletteConfig {
    static constexpr std::string_view kResourcePath = "Roulette/RouletteConfig";
    // Every field is a count or a weight: 0 to this.
    static constexpr int kMaxValue = 1'000'000;

    int commonWeight = 70;
    int rareWeight = 20;
    int epicWeight = 10;
    int rareGuarantee = 20;
    int epicGuarantee = 70;
    int secondLastCardNonDropGuarantee = 100;
    int lastCardNonDropGuarantee = 150;
    int secondLastCardDropChanceForRarity = 1;
    int lastCardDropChanceForRarity = 1;

    // Each field optional; a value outside 0..kMaxValue is refused.
    bool ReadJson(const engine::JsonReader& reader);
};

// The shipped configuration from `store`, or a fresh one with the code defaults when there is
// no store or the resource is missing or bad (logged).
std::shared_ptr<const RouletteConfig> LoadDefaultRouletteConfig(engine::ResourceStore* store);
