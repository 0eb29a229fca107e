#pragma once

#include <cstdint>

// The sets the deck panel shows the balls in. 0 is no set.
enum class BallSet : std::int32_t { Starter = 1, Basic = 2, Funky = 3 };
