/*
 * Reads the weights and skip ranges for ring mutators and bonuses, and answers which city or
 * segment goes with an unlock. ReadJson fills the fields first and then runs CheckDrawsEnd on
 * them, so a configuration that was read successfully has passed that check. The two lookups scan
 * the mutators before the bonuses and stop at the first match.
 */
#include "levels/LevelMutatorsConfig.h"

#include "engine/assets/JsonReader.h"

namespace {

// Available on every ring of every level from 1 on, and drawable.
template <class Chance>
bool AlwaysDrawable(const Chance& chance) {
    // An entry unlocking at level 1 does not count here, nor does one with weight 0.
    return chance.weight > 0 && chance.unlockLevel <= 0;
}

} // namespace

bool LevelMutatorsConfig::ReadJson(const engine::JsonReader& reader) {
    if (!reader.Optional("mutatorSkipRateMin", mutatorSkipRateMin) ||
        !reader.Optional("mutatorSkipRateMax", mutatorSkipRateMax) ||
        !reader.Optional("bonusSipRateMin", bonusSipRateMin) || !reader.Optional("bonusSkipRateMax", bonusSkipRateMax) ||
        !reader.Optional("noMutatorWeight", noMutatorWeight) || !reader.Optional("noBonusWeight", noBonusWeight) ||
        !reader.Optional("mutators", mutators) || !reader.Optional("bonuses", bonuses))
        return false;
    if (const std::string problem = CheckDrawsEnd(); !problem.empty()) return reader.Fail(problem);
    return true;
}

std::string LevelMutatorsConfig::CheckDrawsEnd() const {
    // Equal bounds pass, as the defaults 0 and 0 do.
    if (mutatorSkipRateMax < mutatorSkipRateMin) return "mutatorSkipRateMax is below mutatorSkipRateMin";
    if (bonusSkipRateMax < bonusSipRateMin) return "bonusSkipRateMax is below bonusSipRateMin";
    if (mutatorSkipRateMin < 0 || bonusSipRateMin < 0) return "skip rates must not be negative";
    // Generic, because the two lists hold different types with the same weight and guarantee
    // fields.
    const auto negative = [](const auto& list) {
        for (const auto& chance : list)
            if (chance.weight < 0 || chance.guaranteeRoll < 0) return true;
        return false;
    };
    if (noMutatorWeight < 0 || noBonusWeight < 0 || negative(mutators) || negative(bonuses))
        return "weights and guarantees must not be negative";
    // With noMutatorWeight 0, a lone mutator of weight 5 unlocking at level 3 is refused; adding
    // one of weight 1 with unlockLevel 0 makes the list pass.
    bool mutatorDrawEnds = noMutatorWeight > 0;
    for (const MutatorChance& chance : mutators) mutatorDrawEnds = mutatorDrawEnds || AlwaysDrawable(chance);
    if (!mutatorDrawEnds) return "the mutator draw may never end: noMutatorWeight is 0 and no weighted mutator is always available";
    bool bonusDrawEnds = noBonusWeight > 0;
    for (const BonusChance& chance : bonuses) bonusDrawEnds = bonusDrawEnds || AlwaysDrawable(chance);
    if (!bonusDrawEnds) return "the bonus draw may never end: noBonusWeight is 0 and no weighted bonus is always available";
    return {};
}

std::optional<std::string> LevelMutatorsConfig::GetOverriddenCityPreset(int levelIndex) const {
    for (const MutatorChance& chance : mutators)
        if (chance.unlockLevel == levelIndex) return chance.tutorialLevelPreset;
    for (const BonusChance& chance : bonuses)
        if (chance.unlockLevel == levelIndex) return chance.tutorialLevelPreset;
    return std::nullopt;
}

engine::TemplatePtr LevelMutatorsConfig::GetOverriddenSegment(int levelIndex, int segmentIndex) const {
    // Level and segment must both match. The matching entry's template is returned as it is, so a
    // null one also ends the search.
    for (const MutatorChance& chance : mutators)
        if (chance.unlockLevel == levelIndex && chance.unlockSegment == segmentIndex) return chance.tutorialSegment;
    for (const BonusChance& chance : bonuses)
        if (chance.unlockLevel == levelIndex && chance.unlockSegment == segmentIndex) return chance.tutorialSegment;
    return nullptr;
}
