#pragma once

#include <string>

#include "engine/assets/Template.h"
#include "gameplay/BonusType.h"
#include "gameplay/MoveType.h"

namespace engine {
class JsonReader;
}

// Where a configured mutator or bonus becomes available: from ring `unlockSegment` of level
// `unlockLevel` on, and on every ring of later levels. Its first unlock is that very ring.
struct MutatorUnlock {
    int unlockLevel = 0;
    int unlockSegment = 0;

    bool IsAvailable(int levelIndex, int ringIndex) const {
        return unlockLevel < levelIndex || (unlockLevel == levelIndex && ringIndex >= unlockSegment);
    }
    bool IsFirstUnlock(int levelIndex, int ringIndex) const {
        return unlockLevel == levelIndex && unlockSegment == ringIndex;
    }
};

// One entry of the mutator draw. JSON keys are the field names; "moveType" is "None",
// "Vertical", "Horizontal" or "Swing"; "tutorialLevelPreset" a city path, "tutorialSegment" a
// segment template path (both optional).
struct MutatorChance : MutatorUnlock {
    MoveType moveType = MoveType::None;
    bool isHiding = false;
    bool isWall = false;
    int weight = 0;
    int guaranteeRoll = 0;   // forced after this many counted misses; 0 never
    std::string tutorialLevelPreset;
    engine::TemplatePtr tutorialSegment;

    bool ReadJson(const engine::JsonReader& reader);
};

// One entry of the bonus draw. "bonusType" is "None" or "Destructible".
struct BonusChance : MutatorUnlock {
    BonusType bonusType = BonusType::None;
    int unlockRandomValue = 0;   // the random value the bonus gets at its first unlock
    int weight = 0;
    int guaranteeRoll = 0;
    std::string tutorialLevelPreset;
    engine::TemplatePtr tutorialSegment;

    bool ReadJson(const engine::JsonReader& reader);
};
