#pragma once

// Consecutive levels form cities (groups) for the progress display. A group is named by the
// index of its last level: 1-2 -> 2, 3-4 -> 4, 5-7 -> 7, 8-10 -> 10, 11-13 -> 13, 14-16 -> 16,
// 17-21 -> 21, then groups of 7 to 10 levels (31, 39, 49, 59, 68, ...).
namespace LevelGroups {

// The index of the last level of L's group; 1 for L <= 0.
int GetLevelsCountInGroup(int levelIndex);
// The end of the group before L's (1 for the first group): where L's progress bar starts.
int GetPreviousGroupEnd(int levelIndex);

} // namespace LevelGroups
