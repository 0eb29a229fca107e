/*
 * Turns goals into points by looking up the scoring configuration of the ball type, and counts
 * consecutive perfect goals. The constructor and OverrideScoringNode write the same map, and Find
 * reads it for both the base points and the series coefficient. NextGoal updates the count and
 * returns the base points without the bonus. GetScoreWithPerfectSeriesCoeff applies the count as
 * it stands, so a call after NextGoal includes the goal just scored.
 */
#include "gameplay/ScoringSystem.h"

#include "collection/DeckSystem.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

bool ScoringByBallType::ReadJson(const engine::JsonReader& reader) {
    if (!reader.ExpectObject()) return false;
    std::string name;
    if (!reader.Required("ballType", name)) return false;
    bool known = false;
    for (const auto& [value, text] : profile::EnumNames<profile::BallType>()) {
        if (name == text) {
            ballType = profile::FromWire<profile::BallType>(value);
            known = true;
        }
    }
    if (!known) return reader.FailAt("ballType", "\"" + name + "\" is not a ball type");
    return reader.Required("config", config);
}

ScoringSystem::ScoringSystem(std::vector<ScoringByBallType> scoringByBallTypes, const DeckSystem* deckSystem)
    : _scoringByBallTypes(std::move(scoringByBallTypes)), _deckSystem(deckSystem) {
    for (const ScoringByBallType& entry : _scoringByBallTypes) _scorings[entry.ballType] = entry.config;
}

const ScoringConfig* ScoringSystem::Find(profile::BallType ballType) const {
    const auto it = _scorings.find(ballType);
    return it == _scorings.end() ? nullptr : &it->second;
}

int ScoringSystem::GetPoints(const Goal& goal, std::optional<int> cardLevel) const {
    const ScoringConfig* config = Find(goal.ballType);
    if (!config) {
        // Every ball in play has a configuration after set-up; a missing one scores nothing.
        if (_reportedMissing.insert(goal.ballType).second)
            spdlog::error("[ScoringSystem] ball type {} has no scoring configuration; its goals score 0",
                          profile::ToWire(goal.ballType));
        return 0;
    }
    // An explicit level wins even when it is 0, because the test is on the optional and not on its
    // value.
    const int level = cardLevel ? *cardLevel : (_deckSystem ? _deckSystem->CardLevel(goal.ballType) : 0);
    return config->GetScore(goal.goalType, level);
}

int ScoringSystem::NextGoal(const Goal& goal) {
    const int points = GetPoints(goal);
    if (goal.goalType == GoalType::Perfect) {
        // The count stays at the largest int, since incrementing past it would be undefined.
        if (_perfectSeriesLength < std::numeric_limits<int>::max()) ++_perfectSeriesLength;
    } else {
        _perfectSeriesLength = 0;
    }
    return points;
}

void ScoringSystem::OverrideScoringNode(profile::BallType ballType, const ScoringConfig& config) {
    _scorings[ballType] = config;
    _reportedMissing.erase(ballType);
}

int ScoringSystem::GetScoreWithPerfectSeriesCoeff(int points, profile::BallType ballType) const {
    const ScoringConfig* config = Find(ballType);
    const float coeff = config ? config->perfectComboBonusCoeff : 0.0f;
    // With a coefficient of 0.5, a series of 3 and 3 points this is ceil(2.5 x 3) = 8. A series of
    // 0 leaves the factor at 1.
    const float value = std::ceil((coeff * static_cast<float>(_perfectSeriesLength) + 1.0f) * static_cast<float>(points));
    if (std::isnan(value)) return 0;
    // The range is checked before the cast, because converting a float that does not fit an int is
    // undefined.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
