#pragma once

#include "profile/Records.h"

#include <cstdint>

// The level a profile is at, kept within what the game can build and the save format shows.
namespace profile {

inline constexpr std::int32_t kMinCurrentLevel = 1;
inline constexpr std::int32_t kMaxCurrentLevel = 100'000;

// Brings `currentLevel` into [kMinCurrentLevel, kMaxCurrentLevel]; true when it had to move.
bool ClampCurrentLevel(Profile& profile);
// Starts the run at `level` (already checked to be in range): the current level, nothing else.
void ApplyStartLevel(Profile& profile, std::int32_t level);

} // namespace profile
