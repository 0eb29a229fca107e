#pragma once

#include "engine/assets/JsonReader.h"
#include "gameplay/Goal.h"

#include <cstdint>

// The points of each grade at one card level.
struct ScoringNote {
    int minLevel = 0;
    int okScore = 1;
    int bouncingScore = 0;
    int perfectScore = 0;
    int luckyScore = 0;

    // The field of that grade; 0 for a value outside the grades.
    int GetScore(GoalType type) const;
};

// How a ball's points grow with the level of the player's card of it. One per rarity in play,
// built from remote settings at the start of the game scene.
struct ScoringConfig {
    // Card levels come from the save file; above this the points stop growing, so a crafted
    // level cannot make the score loop run for minutes.
    static constexpr int kMaxLevel = 10000;

    int bouncingStarterScore = 1;       // bouncing points at card level 0
    int perfectStarterScore = 2;        // perfect and lucky points at card level 0
    float bouncingCoeff = 0.3f;         // growth of bouncing points
    float perfectCoeff = 0.6f;          // growth of perfect and lucky points
    int startedLevel = 0;               // offset added to the level in the growth step
    float perfectComboBonusCoeff = 1.1f;

    // Level L (capped at kMaxLevel): from the starter scores, L steps of
    // b = ceil(b + bouncingCoeff * (s + k)) and p likewise, in single precision; s is
    // startedLevel when at least 1, else 0. Points saturate at the largest int.
    ScoringNote ComputeScore(int level) const;
    ScoringNote GetScoringNote(int level) const { return ComputeScore(level); }
    // Ok scores as Bouncing, Lucky as Perfect; anything above Lucky is 0.
    int GetScore(GoalType type, int level) const;
    float GetPerfectComboCoeff() const { return perfectComboBonusCoeff; }

    // The six fields by name; missing ones keep their defaults.
    bool ReadJson(const engine::JsonReader& reader);
};
