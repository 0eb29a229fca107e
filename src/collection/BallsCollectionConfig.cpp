#include "collection/BallsCollectionConfig.h"

#include "collection/CatalogueJson.h"

#include <spdlog/spdlog.h>

#include <string>

std::vector<const BallConfig*> BallsCollectionConfig::AllBalls() const {
    std::vector<const BallConfig*> all;
    for (const BallSetConfig& set : ballSets)
        for (const BallConfig& ball : set.balls) all.push_back(&ball);
    return all;
}

std::map<profile::BallType, const BallConfig*> BallsCollectionConfig::Balls() const {
    std::map<profile::BallType, const BallConfig*> balls;
    // The map is ordered by ball type, not by display order as in AllBalls.
    for (const auto& [type, place] : _places) balls.emplace(type, &ballSets[place.set].balls[place.ball]);
    return balls;
}

const BallConfig* BallsCollectionConfig::GetBallConfig(profile::BallType ballType) const {
    const auto it = _places.find(ballType);
    return it == _places.end() ? nullptr : &ballSets[it->second.set].balls[it->second.ball];
}

BallSet BallsCollectionConfig::SetOfBall(profile::BallType ballType) const {
    for (const BallSetConfig& set : ballSets)
        if (set.Find(ballType)) return set.set;
    return BallSet{0};
}

bool BallsCollectionConfig::ReadJson(const engine::JsonReader& reader) {
    if (!reader.ExpectObject()) return false;
    if (!reader.Has("starterBall")) return reader.FailAt("starterBall", "is missing");
    if (!collection_json::ReadEnumName(reader.At("starterBall"), starterBall)) return false;
    // A broken ball (or set) is left out on its own; the catalogue serves with the rest.
    if (!collection_json::ReadEachOrLeaveOut(reader, "ballSets", ballSets)) return false;

    _places.clear();
    for (std::size_t s = 0; s < ballSets.size(); ++s) {
        std::vector<BallConfig>& balls = ballSets[s].balls;
        for (std::size_t b = 0; b < balls.size();) {
            const BallConfig& ball = balls[b];
            const std::string where = reader.File() + ": \"ballSets[" + std::to_string(s) + "]\" ball " +
                                      std::string(profile::EnumName(ball.ballType).value_or("?"));
            const auto rarity = ball.rarity;
            if (rarity != profile::Rarity::Common && rarity != profile::Rarity::Rare && rarity != profile::Rarity::Epic) {
                collection_json::LogLeftOut(where + " has a rarity other than Common, Rare or Epic");
            } else if (_places.contains(ball.ballType)) {
                collection_json::LogLeftOut(where + " repeats a ball type that an earlier entry already has");
            } else {
                _places.emplace(ball.ballType, Place{s, b++});
                continue;
            }
            balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(b));
        }
    }
    if (!_places.contains(starterBall)) return reader.FailAt("starterBall", "is in no set");
    for (const auto& [value, name] : profile::EnumNames<profile::BallType>())
        if (!_places.contains(profile::FromWire<profile::BallType>(value)))
            spdlog::warn("[BallsCollectionConfig] {} is in no set; it cannot be drawn or shown", name);
    return true;
}
