#pragma once

#include "profile/Enums.h"

#include <filesystem>

// The starter ball of the ball catalogue under `assetsDir` ("Balls/BallsCollectionConfig.json",
// key "starterBall": a ball name such as "Ball01_Starter", or its number). Until the catalogue
// is in place (or when it cannot be read) this logs why and gives Ball01_Starter.
//
// A stop-gap for the programs that run without the match controller: the controller hands
// ProfileSaveLoad the starter ball of the catalogue it has loaded.
namespace profile {

inline constexpr const char* kBallCatalogueAsset = "Balls/BallsCollectionConfig.json";

BallType StarterBallFromCatalogue(const std::filesystem::path& assetsDir);

} // namespace profile
