/*
 * Turns a card level into points per goal grade. ComputeScore grows the bouncing and perfect
 * points step by step, rounding up each time, and GetScore picks from that result.
 */
#include "gameplay/ScoringConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ceil(value) as an int, saturating where a plain cast would be undefined.
int CeilToInt(float value) {
    // NaN fails both range comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    const float up = std::ceil(value);
    // As a float this limit is 2 to the power 31, one past the largest int, hence >=.
    if (up >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (up <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

} // namespace

int ScoringNote::GetScore(GoalType type) const {
    switch (type) {
        case GoalType::Ok: return okScore;
        case GoalType::Bouncing: return bouncingScore;
        case GoalType::Perfect: return perfectScore;
        case GoalType::Lucky: return luckyScore;
    }
    return 0;
}

ScoringNote ScoringConfig::ComputeScore(int level) const {
    ScoringNote note;
    note.bouncingScore = bouncingStarterScore;
    note.perfectScore = perfectStarterScore;
    note.luckyScore = perfectStarterScore;
    // Levels below 1 get the starter scores, with minLevel left at 0.
    if (level < 1) return note;

    const int steps = std::min(level, kMaxLevel);
    const float s = static_cast<float>(startedLevel >= 1 ? startedLevel : 0);
    int b = bouncingStarterScore;
    int p = perfectStarterScore;
    // The increments grow by repeated addition, as the points always have: coeff x (s + 1), then
    // + coeff each step.
    float bouncingStep = bouncingCoeff * (s + 1.0f);
    float perfectStep = perfectCoeff * (s + 1.0f);
    for (int k = 1; k <= steps; ++k) {
        // Rounding inside the loop feeds into the next step, so no closed formula replaces it.
        // With the defaults, level 2 takes bouncing 1 to 2 to 3 and perfect 2 to 3 to 5.
        b = CeilToInt(static_cast<float>(b) + bouncingStep);
        p = CeilToInt(static_cast<float>(p) + perfectStep);
        bouncingStep += bouncingCoeff;
        perfectStep += perfectCoeff;
    }
    note.minLevel = level;
    note.bouncingScore = b;
    note.perfectScore = p;
    note.luckyScore = p;
    return note;
}

int ScoringConfig::GetScore(GoalType type, int level) const {
    switch (type) {
        // Ok is paid the bouncing points here, not the note's okScore.
        case GoalType::Ok:
        case GoalType::Bouncing: return ComputeScore(level).bouncingScore;
        case GoalType::Perfect:
        case GoalType::Lucky: return ComputeScore(level).perfectScore;
    }
    return 0;
}

bool ScoringConfig::ReadJson(const engine::JsonReader& reader) {
    return reader.Optional("bouncingStarterScore", bouncingStarterScore) &&
           reader.Optional("perfectStarterScore", perfectStarterScore) && reader.Optional("bouncingCoeff", bouncingCoeff) &&
           reader.Optional("perfectCoeff", perfectCoeff) && reader.Optional("startedLevel", startedLevel) &&
           reader.Optional("perfectComboBonusCoeff", perfectComboBonusCoeff);
}
