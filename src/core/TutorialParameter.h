#pragma once

#include <cstdint>

// `Game.TutorialParameter`: `Off` skips the hard tutorial at start and keeps the finger hint away.
enum class TutorialParameter : std::int32_t { On = 1, Off = 2 };
