#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "levels/MutatorChance.h"

namespace engine {
class JsonReader;
}

// What the ring mutators may roll, and where each is met first. List order matters: the first
// match wins everywhere.
//
// JSON: { "mutatorSkipRateMin": 1, "mutatorSkipRateMax": 3, "bonusSipRateMin": 2, "bonusSkipRateMax": 5,
//         "noMutatorWeight": 60, "noBonusWeight": 80, "mutators": [...], "bonuses": [...] }
//
// Reading refuses a configuration whose draws could never end: every draw repeats until it hits
// an entry available on the ring, so the nothing entries need a positive weight unless some
// weighted entry is available on every ring of every level. Skip ranges must not be upside down.
struct LevelMutatorsConfig {
    int mutatorSkipRateMin = 0, mutatorSkipRateMax = 0;   // [min, max) rings skipped after a mutator roll
    int bonusSipRateMin = 0, bonusSkipRateMax = 0;
    int noMutatorWeight = 1;
    int noBonusWeight = 1;
    std::vector<MutatorChance> mutators;
    std::vector<BonusChance> bonuses;

    bool ReadJson(const engine::JsonReader& reader);
    // Empty when the draws always end; else the reason they may not.
    std::string CheckDrawsEnd() const;

    // The city a level's first mutator (else first bonus) unlocking there brings, if any.
    std::optional<std::string> GetOverriddenCityPreset(int levelIndex) const;
    // The tutorial segment of (level, segment), if a mutator (else a bonus) unlocks there.
    engine::TemplatePtr GetOverriddenSegment(int levelIndex, int segmentIndex) const;
};
