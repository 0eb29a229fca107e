#pragma once

#include "collection/BallConfig.h"
#include "collection/BallSet.h"

#include <string>
#include <vector>

// One page of the deck panel: a set and its balls in display order.
struct BallSetConfig {
    std::vector<BallConfig> balls;
    BallSet set = BallSet::Starter;
    std::string localizationKey;   // term key of the set's title

    // The ball in this set only; null when the set does not hold it.
    const BallConfig* Find(profile::BallType ballType) const;

    // "set" (Starter, Basic or Funky), "localizationKey", "balls".
    bool ReadJson(const engine::JsonReader& reader);
};
