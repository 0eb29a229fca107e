#pragma once

#include <cstdint>

// How a ring's board moves (the ring mutators decide it per ring).
enum class MoveType : std::int32_t { None = 0, Vertical = 1, Horizontal = 2, Swing = 3 };
