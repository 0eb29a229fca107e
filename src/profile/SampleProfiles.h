#pragma once

#include "profile/Records.h"

#include <cstdint>

// Profiles with every record filled in, for tests, benchmarks, the fuzzing corpus and the
// inspector tool's trials. Deterministic: the same arguments give the same bytes.
namespace profile {

// A long-played profile: `cardCount` cards (ball numbers 1, 2, 3, ...: past the catalogue's
// end they stand for balls of a later version), a three-card deck, received cards waiting,
// three running quests with rewards and long quest orders, a market with its timers and
// collected products, rewarded-video state with an upgrade per card, planned notifications,
// the daily bonus and the settings.
Profile MakePlayedProfile(std::int32_t cardCount);

} // namespace profile
