#pragma once

#include "collection/BallSetConfig.h"

#include <map>
#include <string_view>
#include <vector>

// The ball catalogue: which balls exist, in which set each is shown, how rare it is, and where
// its icon and template are. Read from "Balls/BallsCollectionConfig" (kResourcePath).
//
// Checked when read: every ball type appears in at most one set, every rarity is Common, Rare or
// Epic, and the starter ball is in the catalogue. A ball type of the save format that no set
// lists is allowed (logged): it simply cannot be drawn or shown.
struct BallsCollectionConfig {
    static constexpr std::string_view kResourcePath = "Balls/BallsCollectionConfig";

    profile::BallType starterBall = profile::BallType::Ball01_Starter;   // the ball of a new profile
    std::vector<BallSetConfig> ballSets;                                 // in display order

    // Every ball by type.
    std::map<profile::BallType, const BallConfig*> Balls() const;
    // Every ball, set by set, each set's balls in order.
    std::vector<const BallConfig*> AllBalls() const;
    // Null for a type no set holds.
    const BallConfig* GetBallConfig(profile::BallType ballType) const;
    // The set of the first set that holds the type; 0 when none does.
    BallSet SetOfBall(profile::BallType ballType) const;

    // "starterBall", "ballSets".
    bool ReadJson(const engine::JsonReader& reader);

private:
    struct Place {
        std::size_t set, ball;   // indices into ballSets and its balls
    };
    std::map<profile::BallType, Place> _places;   // indices, so copies stay sound
};
