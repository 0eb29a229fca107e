#pragma once

#include <memory>

struct BallsCollectionConfig;
struct GDPRConfig;

// The configuration assets, handed to the systems that read them. Each system's asset joins
// this record when that system is built (quests, mutators, market, ads, notifications); until
// then it has none. Null until loaded.
struct Configs {
    std::shared_ptr<const BallsCollectionConfig> ballConfig;   // "Balls/BallsCollectionConfig"
    std::shared_ptr<const GDPRConfig> gdprConfig;              // "Settings/GDPRConfig"
};
