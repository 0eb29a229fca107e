#pragma once

#include "gameplay/BonusType.h"
#include "gameplay/MoveType.h"

struct MutatorChance;

// What one ring of a streamed level is given by the roller: its motion, hiding, walls, bonus,
// the random value its bonus is placed with, and whether it is a ring where something is met first.
// The roller (levels) builds it from a rolled chance; the ring point's mutator applies it.
struct RingPointMutatorParams {
    BonusType bonus = BonusType::None;
    MoveType moveType = MoveType::None;
    bool activeWalls = false;
    bool isHiding = false;
    int randomValue = 0;
    bool isTutorial = false;

    RingPointMutatorParams() = default;
    RingPointMutatorParams(const MutatorChance& rolledMutator, BonusType rolledBonus, int randomSeed, bool tutorial);

    bool operator==(const RingPointMutatorParams&) const = default;
};
