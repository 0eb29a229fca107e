#pragma once

#include <cstdint>

// What a ring may carry beside its hoop (there is no value 0).
enum class BonusType : std::int32_t { None = 1, Destructible = 2 };
