#pragma once

#include <glm/vec4.hpp>

#include <string_view>

namespace engine {

// "#RRGGBB" (alpha 1) or "#RRGGBBAA" into 0..1 channels. False, with `out` untouched, for any
// other length, a missing '#' or a character that is not a hexadecimal digit; callers word the
// error for their own files.
bool ParseHexColor(std::string_view text, glm::vec4& out);

} // namespace engine
