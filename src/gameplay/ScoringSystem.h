#pragma once

#include "gameplay/Goal.h"
#include "gameplay/ScoringConfig.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

class DeckSystem;

// A scoring configuration set for one ball type in the scene.
struct ScoringByBallType {
    profile::BallType ballType{};
    ScoringConfig config;

    // "ballType" (a name such as "Ball01_Starter"), "config".
    bool ReadJson(const engine::JsonReader& reader);
};

// Points per goal and the perfect series (consecutive perfect goals) of the game scene.
//
// A goal's points come from its ball type's configuration at the level of the player's card of
// that type (the deck system's collection; level 0 without a card or without a deck system).
// The match controller installs the remote configurations by rarity at its first frame.
class ScoringSystem {
public:
    ScoringSystem() = default;
    // `_scorings` starts as the list, in list order (a later entry of a type wins).
    explicit ScoringSystem(std::vector<ScoringByBallType> scoringByBallTypes, const DeckSystem* deckSystem = nullptr);

    void SetDeckSystem(const DeckSystem* deckSystem) { _deckSystem = deckSystem; }

    // Points of a goal that counts for the series: a Perfect extends it, anything else ends it.
    int NextGoal(const Goal& goal);
    // Points without touching the series (destructibles, predictions, panels).
    int GetPoints(const Goal& goal, std::optional<int> cardLevel = std::nullopt) const;
    void OverrideScoringNode(profile::BallType ballType, const ScoringConfig& config);
    void Reset() { _perfectSeriesLength = 0; }
    // ceil((perfectComboBonusCoeff x PerfectSeriesLength + 1) x points) with the type's coefficient.
    int GetScoreWithPerfectSeriesCoeff(int points, profile::BallType ballType) const;

    int PerfectSeriesLength() const { return _perfectSeriesLength; }
    const ScoringConfig* Find(profile::BallType ballType) const;

private:
    std::vector<ScoringByBallType> _scoringByBallTypes;       // as set in the scene
    std::map<profile::BallType, ScoringConfig> _scorings;     // in use
    int _perfectSeriesLength = 0;
    const DeckSystem* _deckSystem = nullptr;                  // the match controller owns it
    mutable std::set<profile::BallType> _reportedMissing;     // types already logged once
};
