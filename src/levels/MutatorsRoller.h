#pragma once

#include <memory>
#include <vector>

#include "gameplay/RingPointMutatorParams.h"
#include "levels/LevelMutatorsConfig.h"
#include "levels/RandomHelper.h"
#include "levels/RandomWrapper.h"

// Rolls the mutator parameters of each ring of a streamed level, one call per ring: weighted,
// level-gated chances from the configuration, runs of plain rings between mutated ones, forced
// rolls after a number of misses, and a forced roll (marked tutorial) where an entry is first met.
//
// Its generators are its own: SetLevel reseeds the mutator draw and the skip lengths with the
// level index, so the placements rolled for a level stay what they are whatever else draws. The
// bonus draw is never reseeded, and the skip counters carry over a restart.
class MutatorsRoller {
public:
    explicit MutatorsRoller(std::shared_ptr<const LevelMutatorsConfig> config);

    void SetLevel(int index);
    RingPointMutatorParams RollParams();

    int LevelIndex() const { return levelIndex; }
    int RingIndex() const { return ringIndex; }

    int skipRemains = 0;
    int bonusSkipRemains = 0;

private:
    // Indices into the configuration's lists; kNothing is the appended nothing entry.
    static constexpr int kNothing = -1;

    int ForcedMutator();
    int ForcedBonus();
    BonusType RollBonus();
    const MutatorChance& Mutator(int entry) const;
    RingPointMutatorParams BuildParams(int entry);
    void ResetCounters();

    std::shared_ptr<const LevelMutatorsConfig> _config;
    RandomWrapper _rand;
    RandomHelper<int> _mutatorRoller;
    RandomHelper<int> _bonusRoller;
    std::vector<int> _failedMutatorRolls;   // counted misses per configured mutator, in list order
    std::vector<int> _failedBonusRolls;
    std::vector<bool> _wallLess;            // moving wall entries that gave their walls up
    MutatorChance _noMutator;
    int levelIndex = 0;
    int ringIndex = -1;
};
