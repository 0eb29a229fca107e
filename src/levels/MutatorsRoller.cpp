/*
 * Turns the configured chances into the parameters of one ring per call. The constructor loads two
 * weighted pickers, SetLevel restarts the count of rings, and RollParams advances it, picks a
 * mutator entry and hands it to BuildParams, which rolls the bonus and settles conflicts between
 * the two. SetLevel has to come before the first ring of a level, because the unlock checks
 * compare against the level and ring index kept here. Skip lengths and random values share
 * `_rand`, so adding or reordering a draw shifts the later ones.
 */
#include "levels/MutatorsRoller.h"

#include <algorithm>

#include <spdlog/spdlog.h>

RingPointMutatorParams::RingPointMutatorParams(const MutatorChance& rolledMutator, BonusType rolledBonus, int randomSeed,
                                               bool tutorial)
    : bonus(rolledBonus),
      moveType(rolledMutator.moveType),
      activeWalls(rolledMutator.isWall),
      isHiding(rolledMutator.isHiding),
      randomValue(randomSeed),
      isTutorial(tutorial) {}

namespace {

const LevelMutatorsConfig kNoMutators{};

} // namespace

// A null config is replaced by a default one, so `_config` can be used without a check everywhere
// else.
MutatorsRoller::MutatorsRoller(std::shared_ptr<const LevelMutatorsConfig> config)
    : _config(config ? std::move(config) : std::make_shared<const LevelMutatorsConfig>(kNoMutators)),
      _rand(NewGameRandom()) {
    const LevelMutatorsConfig& c = *_config;
    _failedMutatorRolls.assign(c.mutators.size(), 0);
    _failedBonusRolls.assign(c.bonuses.size(), 0);
    _wallLess.assign(c.mutators.size(), false);
    for (std::size_t i = 0; i < c.mutators.size(); ++i) _mutatorRoller.AddValue(static_cast<int>(i), c.mutators[i].weight);
    // Nothing competes by weight like an entry: with weights 10 and 30 and a nothing weight of 60,
    // a draw of 0-9 gives entry 0, 10-39 entry 1 and 40-99 nothing.
    _mutatorRoller.AddValue(kNothing, c.noMutatorWeight);
    for (std::size_t i = 0; i < c.bonuses.size(); ++i) _bonusRoller.AddValue(static_cast<int>(i), c.bonuses[i].weight);
    _bonusRoller.AddValue(kNothing, c.noBonusWeight);
}

void MutatorsRoller::ResetCounters() {
    std::fill(_failedMutatorRolls.begin(), _failedMutatorRolls.end(), 0);
    std::fill(_failedBonusRolls.begin(), _failedBonusRolls.end(), 0);
}

void MutatorsRoller::SetLevel(int index) {
    _mutatorRoller.SetSeed(index);
    _rand.SetSeed(index);
    ResetCounters();
    levelIndex = index;
    // RollParams increments before it rolls, so the first ring of the level is 0.
    ringIndex = -1;
}

const MutatorChance& MutatorsRoller::Mutator(int entry) const {
    return entry == kNothing ? _noMutator : _config->mutators[static_cast<std::size_t>(entry)];
}

// First unlocks are searched before guarantees, so a new entry beats an overdue one; within a pass
// the earlier list entry wins. With `guaranteeRoll` 3, three counted misses make the next mutator
// roll a forced one.
int MutatorsRoller::ForcedMutator() {
    const auto& list = _config->mutators;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].IsFirstUnlock(levelIndex, ringIndex)) return static_cast<int>(i);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MutatorChance& chance = list[i];
        if (chance.IsAvailable(levelIndex, ringIndex) && chance.guaranteeRoll >= 1 &&
            _failedMutatorRolls[i] >= chance.guaranteeRoll)
            return static_cast<int>(i);
    }
    return kNothing;
}

int MutatorsRoller::ForcedBonus() {
    const auto& list = _config->bonuses;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].IsFirstUnlock(levelIndex, ringIndex)) return static_cast<int>(i);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BonusChance& chance = list[i];
        if (chance.IsAvailable(levelIndex, ringIndex) && chance.guaranteeRoll >= 1 &&
            _failedBonusRolls[i] >= chance.guaranteeRoll)
            return static_cast<int>(i);
    }
    return kNothing;
}

RingPointMutatorParams MutatorsRoller::RollParams() {
    ++ringIndex;
    const LevelMutatorsConfig& c = *_config;
    // A plain ring draws no mutator and counts no miss, but BuildParams still rolls its bonus.
    if (skipRemains > 0) {
        --skipRemains;
        return BuildParams(kNothing);
    }
    int entry = ForcedMutator();
    if (entry != kNothing) {
        _failedMutatorRolls[static_cast<std::size_t>(entry)] = 0;
    } else {
        // The configuration was checked at load, so an available entry always comes up.
        for (int attempt = 1;; ++attempt) {
            if (attempt > 100) spdlog::error("Something went wrong! Cannot roll good mutator params");
            // Locked entries are drawn again, so their weight falls to the rest in proportion:
            // with 10 locked against 30 and 60, the chances become 1/3 and 2/3.
            entry = _mutatorRoller.GetRandom();
            if (entry == kNothing || Mutator(entry).IsAvailable(levelIndex, ringIndex)) break;
        }
        // Misses count only for entries that could have come up, and only on unforced rolls.
        for (std::size_t i = 0; i < c.mutators.size(); ++i)
            if (static_cast<int>(i) != entry && c.mutators[i].IsAvailable(levelIndex, ringIndex)) ++_failedMutatorRolls[i];
    }
    // The upper bound is exclusive: 2 and 5 give 2, 3 or 4 plain rings. A run follows even when
    // nothing was drawn.
    skipRemains = _rand.Range(c.mutatorSkipRateMin, c.mutatorSkipRateMax);
    return BuildParams(entry);
}

// Runs for each ring through BuildParams, with its own skip counter, so bonus runs are independent
// of mutator runs.
BonusType MutatorsRoller::RollBonus() {
    const LevelMutatorsConfig& c = *_config;
    if (bonusSkipRemains > 0) {
        --bonusSkipRemains;
        return BonusType::None;
    }
    int entry = ForcedBonus();
    if (entry != kNothing) {
        _failedBonusRolls[static_cast<std::size_t>(entry)] = 0;
    } else {
        do {
            entry = _bonusRoller.GetRandom();
        } while (entry != kNothing && !c.bonuses[static_cast<std::size_t>(entry)].IsAvailable(levelIndex, ringIndex));
        for (std::size_t i = 0; i < c.bonuses.size(); ++i)
            if (static_cast<int>(i) != entry && c.bonuses[i].IsAvailable(levelIndex, ringIndex)) ++_failedBonusRolls[i];
    }
    bonusSkipRemains = _rand.Range(c.bonusSipRateMin, c.bonusSkipRateMax);
    return entry == kNothing ? BonusType::None : c.bonuses[static_cast<std::size_t>(entry)].bonusType;
}

RingPointMutatorParams MutatorsRoller::BuildParams(int entry) {
    const LevelMutatorsConfig& c = *_config;
    BonusType bonus = RollBonus();
    const BonusChance* bonusEntry = nullptr;
    // RollBonus returns only the type, so the first entry of that type supplies the unlock data.
    for (const BonusChance& chance : c.bonuses)
        if (chance.bonusType == bonus) {
            bonusEntry = &chance;
            break;
        }
    const bool bonusFirst = bonusEntry && bonusEntry->IsFirstUnlock(levelIndex, ringIndex);
    const bool mutatorFirst = entry != kNothing && Mutator(entry).IsFirstUnlock(levelIndex, ringIndex);
    // A first unlock takes its configured value and uses no draw of `_rand`.
    const int randomValue = bonusFirst ? bonusEntry->unlockRandomValue : _rand.NextPositive();

    // Works on a copy, since the wall flag may be changed below while the configuration stays
    // constant.
    MutatorChance chance = Mutator(entry);
    if (entry != kNothing && _wallLess[static_cast<std::size_t>(entry)]) chance.isWall = false;
    if (chance.isWall && chance.moveType != MoveType::None) {
        // Walls cannot follow a moving board: the entry stays wall-less from now on.
        chance.isWall = false;
        _wallLess[static_cast<std::size_t>(entry)] = true;
    } else if (chance.isWall) {
        // Standing walls and a bonus exclude each other; an entry that lost its walls keeps the
        // bonus.
        bonus = BonusType::None;
    }
    if (mutatorFirst) bonus = BonusType::None;
    return RingPointMutatorParams(chance, bonus, randomValue, bonusFirst || mutatorFirst);
}
