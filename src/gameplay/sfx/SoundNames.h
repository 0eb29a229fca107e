#pragma once

// The game's sounds by the names their recipes have in assets/Audio/Sounds.json.
namespace sound_names {

inline constexpr const char* kThrow = "Throw";
inline constexpr const char* kRimBounce = "RimBounce";
inline constexpr const char* kBoardBounce = "BoardBounce";
inline constexpr const char* kStreetBounce = "StreetBounce";
inline constexpr const char* kSwish = "Swish";
inline constexpr const char* kGoalOk = "GoalOk";
inline constexpr const char* kGoalBouncing = "GoalBouncing";
inline constexpr const char* kGoalLucky = "GoalLucky";
inline constexpr const char* kGoalPerfect = "GoalPerfect";
inline constexpr const char* kBoardBreak = "BoardBreak";
inline constexpr const char* kTargetBreak = "TargetBreak";
inline constexpr const char* kClick = "Click";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kWin = "Win";
inline constexpr const char* kLose = "Lose";

inline constexpr const char* kAll[] = {kThrow,     kRimBounce,   kBoardBounce, kStreetBounce, kSwish,
                                       kGoalOk,    kGoalBouncing, kGoalLucky,  kGoalPerfect,  kBoardBreak,
                                       kTargetBreak, kClick,      kCoins,       kWin,          kLose};

} // namespace sound_names
