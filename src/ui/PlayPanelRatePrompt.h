#pragma once

#include "profile/Records.h"

#include <cstdint>

// The start panel's rating prompt rule, after a won level: due when `nowTicks` is at or after
// `nextRateUSShowTime` and fewer than `maxCount` prompts were shown. When due, the next time
// moves on by `periodHours` from its previous value (not from now), so a time far in the past
// lets the prompt come after each win until it catches up, and the count goes up by one.
// Returns whether the prompt is due (and the record was advanced).
// RateUsPromptDue is the first half: whether it is due, changing nothing.
bool RateUsPromptDue(const profile::SystemData& system, std::int64_t nowTicks, int maxCount);
bool AdvanceRateUsPrompt(profile::SystemData& system, std::int64_t nowTicks, int maxCount, int periodHours);
