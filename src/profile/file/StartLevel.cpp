/*
 * Forces a profile's current level into 1 to 100,000, so 0 becomes 1 and returns true, while 250
 * is left untouched.
 */
#include "profile/file/StartLevel.h"

#include <algorithm>

namespace profile {

bool ClampCurrentLevel(Profile& profile) {
    const std::int32_t clamped = std::clamp(profile.currentLevel, kMinCurrentLevel, kMaxCurrentLevel);
    if (clamped == profile.currentLevel) return false;
    profile.__set_currentLevel(clamped);
    return true;
}

void ApplyStartLevel(Profile& profile, std::int32_t level) { profile.__set_currentLevel(level); }

} // namespace profile
